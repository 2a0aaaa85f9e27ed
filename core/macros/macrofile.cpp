// TMacroFile: the ".qbm" text form of a recorded macro: a "MessageCount" line and one line per event.
#include "core/macros/macrofile.h"

#include "core/macros/virtualkeys.h"

#include <QList>
#include <optional>

namespace {

// Turns recorded events into ".qbm" text and back. write puts the count on the first line and then
// name=value pairs, one line for each event whose message has a name. read checks the count,
// passes the following lines to eventOfLine one at a time, and gives up at the first bad one with
// its line number, so no partly read macro is returned. The letter helpers are shared by both
// directions, so that a letter key written as "a" is read back as the same key code.
struct MessageName
{
    quint32 message;
    const char *name;
};

// An event whose message is not in this table is left out by write. Reading goes by the number
// after the "=" and does not check the name.
constexpr MessageName MessageNames[] = {
    { 256, "KEYDOWN" },
    { 257, "KEYUP" },
    { 258, "CHAR" },
    { 259, "DEADCHAR" },
    { 260, "SYSKEYDOWN" },
    { 261, "SYSKEYUP" },
    { 262, "SYSCHAR" },
    { 263, "SYSDEADCHAR" },
    { 264, "KEYLAST" },
    { 512, "MOUSEMOVE" },
    { 513, "LBUTTONDOWN" },
    { 514, "LBUTTONUP" },
    { 515, "LBUTTONDBLCLK" },
    { 516, "RBUTTONDOWN" },
    { 517, "RBUTTONUP" },
    { 518, "RBUTTONDBLCLK" },
    { 519, "MBUTTONDOWN" },
    { 520, "MBUTTONUP" },
    { 521, "MBUTTONDBLCLK" },
    { 522, "MOUSEWHEEL" },
};

// Writing and reading both ask this, and they must agree: the system key messages carry their key
// code as a number even for a letter.
bool writesLetters(quint32 message)
{
    return message == MacroMessages::KeyDown || message == MacroMessages::KeyUp;
}

QByteArray paramLText(const TMacroEvent &event)
{
    // A result of 0 means the key is no letter and falls through to the number. The two forms
    // cannot be confused, as a number never begins with a to z.
    if (writesLetters(event.message))
        if (const char letter = TMacroFile::letterOfKeyCode(event.paramL))
            return QByteArray(1, letter);
    return QByteArray::number(event.paramL);
}

// The value is checked in 64 bits before the callers narrow it, so a number too large for 32 bits
// is refused instead of wrapping round.
std::optional<qint64> numberIn(QByteArrayView text, qint64 lowest, qint64 highest)
{
    bool ok = false;
    const qint64 value = text.trimmed().toLongLong(&ok);
    if (!ok || value < lowest || value > highest)
        return std::nullopt;
    return value;
}

std::optional<qint32> signedValue(QByteArrayView text)
{
    const auto value = numberIn(text, std::numeric_limits<qint32>::min(), std::numeric_limits<qint32>::max());
    return value ? std::optional<qint32>(qint32(*value)) : std::nullopt;
}

std::optional<quint32> unsignedValue(QByteArrayView text)
{
    // Older files may hold the unsigned numbers as signed ones.
    const auto value = numberIn(text, std::numeric_limits<qint32>::min(), std::numeric_limits<quint32>::max());
    // The cast wraps a negative number to its unsigned form: -120 becomes 4294967176, the same 32
    // bits.
    return value ? std::optional<quint32>(quint32(*value)) : std::nullopt;
}

// The value of the pair of that name on the line (names without regard to case), or none.
std::optional<QByteArrayView> pairValue(const QList<QByteArray> &pairs, const char *name)
{
    // The first pair with the name wins. The view returned points into the list's own bytes, so
    // the caller must keep the list alive while using it.
    for (const QByteArray &pair : pairs) {
        const qsizetype equals = pair.indexOf('=');
        if (equals > 0
            && QByteArrayView(pair).first(equals).trimmed().compare(QByteArrayView(name), Qt::CaseInsensitive) == 0)
            return QByteArrayView(pair).sliced(equals + 1);
    }
    return std::nullopt;
}

std::optional<TMacroEvent> eventOfLine(const QByteArray &line)
{
    // split gives at least one element, even for an empty line, so first() is valid. The message
    // must be the first pair; the others are found by name in any order.
    const QList<QByteArray> pairs = line.split(',');
    const qsizetype equals = pairs.first().indexOf('=');
    const auto paramL = pairValue(pairs, "ParamL");
    const auto paramH = pairValue(pairs, "ParamH");
    const auto time = pairValue(pairs, "Time");
    const auto hwnd = pairValue(pairs, "hwnd");
    if (equals < 0 || !paramL || !paramH || !time || !hwnd)
        return std::nullopt;
    TMacroEvent event;
    const auto message = unsignedValue(QByteArrayView(pairs.first()).sliced(equals + 1));
    if (!message)
        return std::nullopt;
    event.message = *message;
    const QByteArrayView paramLText = paramL->trimmed();
    std::optional<qint32> paramLValue;
    // A single letter counts as a key only for the plain key messages; elsewhere it fails as a
    // number and the line is refused.
    if (writesLetters(event.message) && paramLText.size() == 1 && paramLText[0] >= 'a' && paramLText[0] <= 'z')
        paramLValue = TMacroFile::keyCodeOfLetter(paramLText[0]);
    else
        paramLValue = signedValue(paramLText);
    const auto paramHValue = signedValue(*paramH);
    const auto timeValue = unsignedValue(*time);
    const auto hwndValue = unsignedValue(*hwnd);
    if (!paramLValue || !paramHValue || !timeValue || !hwndValue)
        return std::nullopt;
    event.paramL = *paramLValue;
    event.paramH = *paramHValue;
    event.time = *timeValue;
    event.hwnd = *hwndValue;
    return event;
}

QString damaged(int lineNumber)
{
    return QStringLiteral("The macro file is damaged: line %1 cannot be read.").arg(lineNumber);
}

} // namespace

const char *TMacroFile::messageName(quint32 message)
{
    for (const MessageName &entry : MessageNames)
        if (entry.message == message)
            return entry.name;
    return nullptr;
}

char TMacroFile::letterOfKeyCode(qint32 paramL)
{
    for (char letter = 'a'; letter <= 'z'; ++letter)
        if (paramL == keyCodeOfLetter(letter))
            return letter;
    return 0;
}

qint32 TMacroFile::keyCodeOfLetter(char letter)
{
    if (letter < 'a' || letter > 'z')
        return 0;
    // Qt numbers its letter keys in sequence, so 'c' asks for Key_A + 2, which is Key_C. The
    // result is used without a test, so keyCodeOf must know all 26 letter keys.
    return *VirtualKeys::keyCodeOf(Qt::Key_A + (letter - 'a'), {});
}

QByteArray TMacroFile::write(const std::vector<TMacroEvent> &events)
{
    if (events.empty())
        return {};
    // This counts all events, also those skipped below for want of a name, so it can exceed the
    // number of lines that follow.
    QByteArray text = "MessageCount=" + QByteArray::number(qulonglong(events.size())) + "\r\n";
    for (const TMacroEvent &event : events) {
        const char *name = messageName(event.message);
        if (!name)
            continue;
        text += QByteArray(name) + '=' + QByteArray::number(event.message) + ",ParamL=" + paramLText(event)
            + ",ParamH=" + QByteArray::number(event.paramH) + ",Time=" + QByteArray::number(event.time)
            + ",hwnd=" + QByteArray::number(event.hwnd) + "\r\n";
    }
    return text;
}

TMacroFile::ReadResult TMacroFile::read(const QByteArray &text)
{
    QList<QByteArray> lines = text.split('\n');
    // Only blank lines at the end are dropped; one between events reaches eventOfLine and makes
    // the file damaged.
    while (!lines.isEmpty() && lines.last().trimmed().isEmpty())
        lines.removeLast();
    if (lines.isEmpty())
        return damaged(1);
    // Kept in a named list because count is a view into it.
    const QList<QByteArray> firstLine = { lines.first().trimmed() };
    const auto count = pairValue(firstLine, "MessageCount");
    const auto countValue = count ? signedValue(*count) : std::nullopt;
    if (!countValue)
        return damaged(1);
    Loaded loaded;
    // Lines beyond MaxLinesRead are ignored without an error.
    const qsizetype lineCount = std::min<qsizetype>(lines.size() - 1, MaxLinesRead);
    for (qsizetype i = 1; i <= lineCount; ++i) {
        const auto event = eventOfLine(lines[i].trimmed());
        if (!event)
            return damaged(int(i + 1));
        loaded.events.push_back(*event);
    }
    // A count of 5 above 4 event lines becomes 4 and a negative one 0. A smaller count stays,
    // while events still holds every line read.
    loaded.count = std::clamp(*countValue, 0, int(loaded.events.size()));
    return loaded;
}
