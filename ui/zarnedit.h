// TzarnEdit: the single-line text box of own forms, with typed accessors for its text.
#pragma once

#include "platform/delphi/tdatetime.h"
#include "ui/themedcolor.h"

#include <QLineEdit>

// A themed two-pixel sunken frame around a background in its Color (the theme's window colour unless the
// caller sets one), both read when it paints. The typed accessors read the text as an integer, a
// floating-point number or a date in the short date format, 0 when it is not one; writing one sets the text
// only when the value differs from what the text reads as now, so an unreadable text stays when 0 is written.
class TzarnEdit : public QLineEdit
{
    Q_OBJECT

public:
    enum class TTextAlign { taLeftJustify, taRightJustify, taCenter };
    static constexpr int FrameWidth = 2;

    explicit TzarnEdit(QWidget *parent = nullptr);

    ThemedColor Color() const { return m_color; }
    void setColor(ThemedColor color);
    TTextAlign TextAlign() const { return m_textAlign; }
    void setTextAlign(TTextAlign align);

    qint32 asinteger() const;
    void setAsinteger(qint32 value);
    double asfloat() const;
    void setAsfloat(double value);
    Delphi::TDateTime asdate() const;
    void setAsdate(Delphi::TDateTime value);
    QString asstring() const { return text(); }
    void setAsstring(const QString &value);

signals:
    // OnChange: after every change of the text, by the user or by the program.
    void changed();

protected:
    void paintEvent(QPaintEvent *event) override;
    void focusOutEvent(QFocusEvent *event) override;

private:
    ThemedColor m_color = &ThemeColorTable::Window;
    TTextAlign m_textAlign = TTextAlign::taLeftJustify;
};
