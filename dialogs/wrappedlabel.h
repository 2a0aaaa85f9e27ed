// WrappedLabel: a label whose text breaks into lines at the width it is given.
#pragma once

#include <QLabel>

inline QLabel *WrappedLabel(const QString &text, QWidget *parent = nullptr)
{
    auto *label = new QLabel(text, parent);
    label->setWordWrap(true);
    return label;
}
