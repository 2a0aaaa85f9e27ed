// TSpellWorker: asks a dictionary of its own about batches of words, on the thread it is moved to.
#pragma once

#include "editor/spelling/spelldictionary.h"

#include <QList>
#include <QObject>
#include <QStringList>
#include <memory>

class TSpellWorker : public QObject
{
    Q_OBJECT

public:
    explicit TSpellWorker(TSpellDictionaryFiles files);
    ~TSpellWorker() override;

public slots:
    // Answers with checked; generation comes back as it was given.
    void check(quint64 generation, const QStringList &words);

signals:
    void checked(quint64 generation, const QStringList &words, const QList<bool> &inDictionary);

private:
    TSpellDictionaryFiles m_files;
    // Opened on the worker's thread at the first batch, so that opening never holds up the window.
    std::unique_ptr<TSpellDictionary> m_dictionary;
};
