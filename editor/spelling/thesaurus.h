// TThesaurus: the meanings and synonyms of a word, from a MyThes thesaurus (an .idx and .dat pair).
#pragma once

#include "dialogs/spelling/spellingrequests.h"

#include <QString>
#include <QStringList>
#include <memory>
#include <vector>

class MyThes;

class TThesaurus
{
public:
    // Opens the pair; isOpen() is false when either cannot be read.
    TThesaurus(const QString &indexPath, const QString &dataPath);
    ~TThesaurus();

    // The first thesaurus found in the folders: a "th_*.idx" with its ".dat", the English one first.
    static std::unique_ptr<TThesaurus> openFirstIn(const QStringList &folders);

    bool isOpen() const { return m_thesaurus != nullptr; }
    // The meanings of the word; a word not found is looked up again in small letters.
    std::vector<TThesaurusMeaning> lookup(const QString &word) const;

private:
    std::vector<TThesaurusMeaning> lookupExactly(const QString &word) const;

    std::unique_ptr<MyThes> m_thesaurus;
    bool m_utf8 = true;
};
