// The system's memory figures in bytes.
#pragma once

#include <QtGlobal>

quint64 TotalPhysicalMemory();
quint64 AvailablePhysicalMemory();
// Free memory including swap: what the process could still be given.
quint64 AvailableVirtualMemory();
