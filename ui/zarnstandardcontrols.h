// The names under which own forms use the standard controls that have no behaviour of their own.
#pragma once

#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QRadioButton>

// Their themed look comes from the toolbar theme, which paints check marks, radio dots and frames in the
// theme colours; the texts take the form's text colour.
using TzarnGroupBox = QGroupBox;
using TzarnRadioButton = QRadioButton;
using TzarnCheckBox = QCheckBox;
using TzarnLabel = QLabel;
