// The system's memory figures in bytes.
#include "core/utils/systemmemory.h"

#include "core/utils/numbertext.h"

#include <sys/sysinfo.h>

namespace {

// Reads the kernel's memory counters through sysinfo and scales them to bytes; a failed call
// yields a zeroed structure, so the figures built from it become 0.
struct sysinfo currentSystemInfo()
{
    struct sysinfo info
    {
    };
    if (sysinfo(&info) != 0)
        return {};
    return info;
}

} // namespace

quint64 TotalPhysicalMemory()
{
    const struct sysinfo info = currentSystemInfo();
    // The counters are in units of mem_unit bytes, and widening first keeps the product in 64
    // bits.
    return quint64(info.totalram) * info.mem_unit;
}

quint64 AvailablePhysicalMemory()
{
    const struct sysinfo info = currentSystemInfo();
    return quint64(info.freeram + info.bufferram) * info.mem_unit;
}

quint64 AvailableVirtualMemory()
{
    const struct sysinfo info = currentSystemInfo();
    return quint64(info.freeram + info.bufferram + info.freeswap) * info.mem_unit;
}

QString AvailableMemoryText(quint64 physical, quint64 virtualMemory)
{
    // ByteSizeText takes a signed size, hence the casts.
    return ByteSizeText(qint64(physical)) + QStringLiteral("  ( Virt. RAM: ") + ByteSizeText(qint64(virtualMemory))
        + QLatin1Char(')');
}
