// The system's memory figures in bytes.
#pragma once

#include <QString>
#include <QtGlobal>

quint64 TotalPhysicalMemory();
quint64 AvailablePhysicalMemory();
// Free memory including swap: what the process could still be given.
quint64 AvailableVirtualMemory();

// The about boxes' "Available RAM" line: the free physical memory, then the free virtual memory in brackets.
QString AvailableMemoryText(quint64 physical, quint64 virtualMemory);
