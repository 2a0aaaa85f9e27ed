// Applying a language file to a dialog: the form's font, then the texts of the form and of every named object in it.
#include "core/language/applylanguagefile.h"

#include "core/utils/waitcursor.h"
#include "platform/programfolder/programfolder.h"

#include <QAbstractButton>
#include <QAbstractSpinBox>
#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QDebug>
#include <QDockWidget>
#include <QFile>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPointer>
#include <QRadioButton>
#include <QRegularExpression>
#include <QSet>
#include <QStackedWidget>
#include <QTabWidget>
#include <functional>
#include <vector>

namespace {

// The most characters of caption words a control's name takes.
constexpr int MaxNameWords = 40;

QString &currentLanguage()
{
    static QString language = QStringLiteral("English");
    return language;
}

TLanguageHeader &keptValues()
{
    static TLanguageHeader header;
    return header;
}

// A text property of the names the files use ("Caption", "Text", "Hint") as the Qt object holds it; none when
// the object has no such text. Every Qt text is Unicode, so every one of them is translated.
struct TextProperty
{
    const char *name;
    std::function<std::optional<QString>(QObject &, bool isForm)> get;
    std::function<void(QObject &, bool isForm, const QString &)> set;
};

// A page of a tab control: its caption is the tab's text.
QTabWidget *tabsOfPage(QWidget &page)
{
    auto *stack = qobject_cast<QStackedWidget *>(page.parentWidget());
    return stack ? qobject_cast<QTabWidget *>(stack->parentWidget()) : nullptr;
}

std::optional<QString> caption(QObject &object, bool isForm)
{
    auto *widget = qobject_cast<QWidget *>(&object);
    if (isForm || qobject_cast<QDockWidget *>(&object))
        return widget->windowTitle();
    if (auto *button = qobject_cast<QAbstractButton *>(&object))
        return button->text();
    if (auto *label = qobject_cast<QLabel *>(&object))
        return label->text();
    if (auto *group = qobject_cast<QGroupBox *>(&object))
        return group->title();
    if (auto *menu = qobject_cast<QMenu *>(&object))
        return menu->title();
    if (auto *action = qobject_cast<QAction *>(&object))
        return action->text();
    if (QTabWidget *tabs = widget ? tabsOfPage(*widget) : nullptr)
        return tabs->tabText(tabs->indexOf(widget));
    return std::nullopt;
}

void setCaption(QObject &object, bool isForm, const QString &text)
{
    auto *widget = qobject_cast<QWidget *>(&object);
    if (isForm || qobject_cast<QDockWidget *>(&object))
        widget->setWindowTitle(text);
    else if (auto *button = qobject_cast<QAbstractButton *>(&object))
        button->setText(text);
    else if (auto *label = qobject_cast<QLabel *>(&object))
        label->setText(text);
    else if (auto *group = qobject_cast<QGroupBox *>(&object))
        group->setTitle(text);
    else if (auto *menu = qobject_cast<QMenu *>(&object))
        menu->setTitle(text);
    else if (auto *action = qobject_cast<QAction *>(&object))
        action->setText(text);
    else if (QTabWidget *tabs = widget ? tabsOfPage(*widget) : nullptr)
        tabs->setTabText(tabs->indexOf(widget), text);
}

std::optional<QString> text(QObject &object, bool)
{
    auto *edit = qobject_cast<QLineEdit *>(&object);
    return edit ? std::optional(edit->text()) : std::nullopt;
}

void setText(QObject &object, bool, const QString &value)
{
    qobject_cast<QLineEdit *>(&object)->setText(value);
}

std::optional<QString> hint(QObject &object, bool)
{
    if (auto *widget = qobject_cast<QWidget *>(&object))
        return widget->toolTip();
    if (auto *action = qobject_cast<QAction *>(&object))
        return action->toolTip();
    return std::nullopt;
}

void setHint(QObject &object, bool, const QString &value)
{
    if (auto *widget = qobject_cast<QWidget *>(&object))
        widget->setToolTip(value);
    else if (auto *action = qobject_cast<QAction *>(&object))
        action->setToolTip(value);
}

const TextProperty TextProperties[] = {
    { "Caption", caption, setCaption },
    { "Text", text, setText },
    { "Hint", hint, setHint },
};

// Texts that are empty or "-" (a menu separator) stay as they are.
void translateObject(
    QObject &object, bool isForm, const QString &keyPrefix, const TLanguageFile &file, const QString &section)
{
    for (const TextProperty &property : TextProperties) {
        const std::optional<QString> current = property.get(object, isForm);
        if (!current || current->isEmpty() || *current == QLatin1String("-"))
            continue;
        const QString key = keyPrefix + QLatin1String(property.name);
        if (const std::optional<QString> translated = file.translation(section, key))
            property.set(object, isForm, *translated);
    }
}

// Controls that the dialog left unnamed are named the way a form designer names them: a prefix of their kind and
// the words of their caption (else of their hint), each begun with a capital: "cbStartMinimized" for the check box
// "Start minimized", "lblMinutes" for the label "minutes". A name already taken gets a number.
const char *namePrefix(const QObject &object)
{
    if (qobject_cast<const QCheckBox *>(&object))
        return "cb";
    if (qobject_cast<const QRadioButton *>(&object))
        return "rb";
    if (qobject_cast<const QAbstractButton *>(&object))
        return "btn";
    if (qobject_cast<const QLabel *>(&object))
        return "lbl";
    if (qobject_cast<const QGroupBox *>(&object))
        return "gb";
    if (qobject_cast<const QLineEdit *>(&object))
        return "ed";
    if (qobject_cast<const QMenu *>(&object))
        return "mnu";
    if (qobject_cast<const QAction *>(&object))
        return "act";
    if (qobject_cast<const QDockWidget *>(&object))
        return "dock";
    if (qobject_cast<const QAbstractSpinBox *>(&object))
        return "sp";
    if (qobject_cast<const QComboBox *>(&object))
        return "cmb";
    auto *widget = qobject_cast<QWidget *>(const_cast<QObject *>(&object));
    return widget && tabsOfPage(*widget) ? "ts" : "ctl";
}

QString nameWords(const QString &text)
{
    static const QRegularExpression notWordCharacter(QStringLiteral("[^A-Za-z0-9]+"));
    static const QRegularExpression markup(QStringLiteral("<[^>]*>"));
    QString words = QString(text).remove(markup).remove(QLatin1Char('&'));
    QString name;
    for (const QString &word : words.split(notWordCharacter, Qt::SkipEmptyParts))
        name += word.left(1).toUpper() + word.mid(1);
    return name.left(MaxNameWords);
}

void nameUnnamedControls(QWidget &form)
{
    QSet<QString> taken;
    std::vector<QObject *> unnamed;
    for (QObject *owned : form.findChildren<QObject *>()) {
        if (!owned->objectName().isEmpty())
            taken.insert(owned->objectName());
        else if (owned->isWidgetType() || qobject_cast<QAction *>(owned))
            unnamed.push_back(owned);
    }
    for (QObject *object : unnamed) {
        const QString captionText = caption(*object, false).value_or(QString());
        const QString hintText = hint(*object, false).value_or(QString());
        if ((captionText.isEmpty() || captionText == QLatin1String("-")) && hintText.isEmpty())
            continue;
        const QString stem = QLatin1String(namePrefix(*object))
            + (nameWords(captionText).isEmpty() ? nameWords(hintText) : nameWords(captionText));
        QString name = stem;
        for (int number = 2; taken.contains(name) || name == form.objectName(); ++number)
            name = stem + QString::number(number);
        taken.insert(name);
        object->setObjectName(name);
    }
}

void applyFont(QWidget &form, const TLanguageFile &file)
{
    QFont font = form.font();
    if (const std::optional<QString> name = file.fontName())
        font.setFamily(*name);
    if (const std::optional<int> size = file.fontSize(); size && *size > 0)
        font.setPointSize(*size);
    form.setFont(font);
}

// Qt picks the glyphs of every script by itself, so a font's character set ("LangCharset") only tells how the
// file's texts are decoded.
void applyTexts(QWidget &form, const TLanguageFile &file)
{
    const QString section = form.objectName();
    const QString className = QString::fromLatin1(form.metaObject()->className());
    translateObject(form, true, className + QStringLiteral("."), file, section);
    // A new text can delete helper objects of its control (a label's rich-text machinery): those are skipped.
    std::vector<QPointer<QObject>> children;
    for (QObject *owned : form.findChildren<QObject *>())
        children.emplace_back(owned);
    for (const QPointer<QObject> &owned : children) {
        if (!owned)
            continue;
        const QString name = owned->objectName();
        if (name.isEmpty() || name.startsWith(QLatin1String("qt_")))
            continue;
        translateObject(*owned, false, className + QStringLiteral(".") + name + QStringLiteral("."), file, section);
    }
}

} // namespace

namespace LanguageFiles {

void setLanguage(const QString &language)
{
    currentLanguage() = language;
}

QString language()
{
    return currentLanguage();
}

const TLanguageHeader &keptHeader()
{
    return keptValues();
}

std::optional<QString> fileOfLanguage(const QString &language)
{
    if (language.isEmpty())
        return std::nullopt;
    return ProgramFolder().readPath(QString(language + QStringLiteral(".zlf")));
}

} // namespace LanguageFiles

void NameUnnamedControls(QWidget &form)
{
    nameUnnamedControls(form);
}

TLanguageApplied ApplyLanguageFile(QWidget &form)
{
    nameUnnamedControls(form);
    const std::optional<QString> fileName = LanguageFiles::fileOfLanguage(LanguageFiles::language());
    return fileName ? ApplyLanguageFile(form, *fileName) : TLanguageApplied::NoFile;
}

TLanguageApplied ApplyLanguageFile(QWidget &form, const QString &fileName)
{
    QFile file(fileName);
    if (!file.exists())
        return TLanguageApplied::NoFile;
    if (!file.open(QIODevice::ReadOnly)) {
        qWarning().noquote() << "The language file" << fileName << "cannot be read:" << file.errorString()
                             << "- the dialog keeps its English texts.";
        return TLanguageApplied::Unreadable;
    }
    const WaitCursor hourglass;
    const TLanguageFile language = TLanguageFile::fromBytes(file.readAll());
    keptValues() = language.header();
    nameUnnamedControls(form);
    applyFont(form, language);
    applyTexts(form, language);
    return TLanguageApplied::Applied;
}
