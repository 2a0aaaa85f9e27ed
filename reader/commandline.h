// The reader's command-line tokens: a command line given as one text, split by the platform's rules.
#pragma once

#include <QString>

// From position pos in text, skips blanks (characters 1 to 32) and empty pairs of double quotes, then takes a
// token: characters above 32, where a double quote starts a run that takes everything up to the next double
// quote (the quotes are dropped; a missing closing quote ends the run at the end of the text). Returns the
// position after the token; an empty token means the end of the text.
qsizetype NextCmdToken(const QString &text, qsizetype pos, QString &token);
// The number of non-empty tokens.
int CmdParamCount(const QString &text);
// The token with index n counting from 0, where index 0 stands for the program path; empty for n <= 0 or when
// there are fewer tokens.
QString GetCmdParam(const QString &text, int n);
