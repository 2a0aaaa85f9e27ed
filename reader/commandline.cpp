// The reader's command-line tokens.
#include "reader/commandline.h"

namespace {

constexpr QChar Quote = QLatin1Char('"');

bool isBlank(QChar c)
{
    // Character 0 is no blank, and it is not above 32 either: a token read there is empty, which
    // ends the counting below.
    return c.unicode() >= 1 && c.unicode() <= 32;
}

qsizetype skipBlanks(const QString &text, qsizetype pos)
{
    while (pos < text.size()) {
        if (isBlank(text[pos]))
            ++pos;
        else if (text[pos] == Quote && pos + 1 < text.size() && text[pos + 1] == Quote)
            pos += 2;
        else
            break;
    }
    return pos;
}

} // namespace

// For a"b c"d e from position 0 the token is ab cd and the result is 7, the blank before e: a
// quoted run may begin and end inside a token.
qsizetype NextCmdToken(const QString &text, qsizetype pos, QString &token)
{
    token.clear();
    pos = skipBlanks(text, pos);
    while (pos < text.size() && text[pos].unicode() > 32) {
        if (text[pos] == Quote) {
            ++pos;
            while (pos < text.size() && text[pos] != Quote)
                token += text[pos++];
            if (pos < text.size())
                ++pos; // the closing quote
        } else {
            token += text[pos++];
        }
    }
    return pos;
}

int CmdParamCount(const QString &text)
{
    int count = 0;
    QString token;
    // Each round starts where the last token ended; the program path counts too if the text begins
    // with it.
    for (qsizetype pos = NextCmdToken(text, 0, token); !token.isEmpty(); pos = NextCmdToken(text, pos, token))
        ++count;
    return count;
}

QString GetCmdParam(const QString &text, int n)
{
    if (n <= 0)
        return {};
    QString token;
    qsizetype pos = 0;
    // Token 0 is read and passed over: in prog a b, index 2 takes three rounds and gives b.
    for (int index = 0; index <= n; ++index) {
        pos = NextCmdToken(text, pos, token);
        if (token.isEmpty())
            return {};
    }
    return token;
}
