// qbxexport FILE (--tree FORMAT | --items ROW [--one-file NAME] | --print-pdf SCOPE | --publish exe|qbe) OUT:
// opens the data file in an editor window without a display and runs the window's own command on it. FORMAT is
// the outline export's 1 text, 2 HTML, 3 frameset or 4 help contents; ROW the export dialog's format row (all
// items); SCOPE 0 selected, 1 all or 2 the same level. OUT is the file written, or the folder the items are
// exported into. Publishing saves the document first, as the window does: the tool publishes a copy of FILE, so
// FILE stays as it is. A failure exits with 1 and the message on stderr.
#include "toolprompts.h"

#include "core/settings/programsettings.h"
#include "document/ebookwriter.h"
#include "editor/export/exportarea.h"
#include "editor/window/actionregistry.h"
#include "editor/window/maineditor.h"
#include "ui/namedicons.h"

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QTemporaryDir>
#include <cstdio>

namespace {

const char *const Usage
    = "usage: qbxexport FILE (--tree FORMAT | --items ROW [--one-file NAME] | --print-pdf SCOPE | --publish exe|qbe) "
      "OUT\n";

struct Command
{
    QString file;
    QString mode;
    QString value;
    QString oneFile;
    QString out;
};

std::optional<Command> parse(const QStringList &arguments)
{
    Command command;
    if (arguments.size() < 5)
        return std::nullopt;
    command.file = arguments[1];
    command.mode = arguments[2];
    command.value = arguments[3];
    qsizetype next = 4;
    if (command.mode == QLatin1String("--items") && arguments.size() == 7
        && arguments[4] == QLatin1String("--one-file")) {
        command.oneFile = arguments[5];
        next = 6;
    }
    if (next != arguments.size() - 1)
        return std::nullopt;
    command.out = arguments[next];
    return command;
}

bool isPublishing(const Command &command)
{
    return command.mode == QLatin1String("--publish")
        && (command.value == QLatin1String("exe") || command.value == QLatin1String("qbe"));
}

// The file the window opens: FILE itself, or for publishing (which saves the document) a copy of it in the
// work folder, where the publication is written too.
std::optional<QString> fileToOpen(const Command &command, const QTemporaryDir &work, TToolPrompts &prompts)
{
    const QString file = QFileInfo(command.file).absoluteFilePath();
    if (!isPublishing(command))
        return file;
    const QString copy = work.filePath(QFileInfo(file).fileName());
    if (!work.isValid() || !QFile::copy(file, copy))
        return std::nullopt;
    QFile::setPermissions(copy, QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    prompts.publishFolder = work.filePath(QStringLiteral("published"));
    return copy;
}

// Puts the publication written in the work folder at OUT, replacing a file there.
std::optional<QString> movePublication(const Command &command, const TToolPrompts &prompts, const QString &opened)
{
    const QString written = command.value == QLatin1String("exe")
        ? TEBookWriter::StandaloneFileName(prompts.publishFolder, opened)
        : TEBookWriter::PublicationFileName(prompts.publishFolder, opened);
    const QString out = QFileInfo(command.out).absoluteFilePath();
    const QFile::Permissions permissions = QFile::permissions(written);
    if (QFileInfo(out).isFile())
        QFile::remove(out);
    if (!QFile::copy(written, out))
        return QStringLiteral("The publication could not be written to ") + out;
    QFile::setPermissions(out, permissions);
    return std::nullopt;
}

int fail(const QString &message)
{
    std::fputs(qPrintable(message + QLatin1Char('\n')), stderr);
    return 1;
}

// The command's name in the window and how the tool's prompts answer its dialog.
std::optional<QString> prepare(const Command &command, TToolPrompts &prompts, TMainEditor &window)
{
    bool number = false;
    const int value = command.value.toInt(&number);
    if (command.mode == QLatin1String("--tree") && number && value >= 1 && value <= 4) {
        prompts.fileChoice = TFileChoice { QFileInfo(command.out).absoluteFilePath(), value };
        return QStringLiteral("qbaSaveTreeAs");
    }
    if (command.mode == QLatin1String("--items") && number) {
        QDir().mkpath(command.out);
        TExportRequest request;
        request.folder = command.out;
        request.formatRow = value;
        request.oneFile = !command.oneFile.isEmpty();
        request.fileName = command.oneFile;
        request.which = TExportWhich::AllContent;
        prompts.exportRequest = request;
        return QStringLiteral("qbaExportMultipleItems");
    }
    if (command.mode == QLatin1String("--print-pdf") && number && value >= 0 && value <= 2) {
        QPrinter &printer = window.exportArea().printing().printer();
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(command.out);
        const char *names[] = { "qbaPrintSelected", "qbaPrintAll", "qbaPrintSameLevel" };
        return QString::fromLatin1(names[value]);
    }
    if (isPublishing(command)) {
        prompts.publishKind = command.value == QLatin1String("exe") ? TPublishValues::StandaloneProgram
                                                                    : TPublishValues::PublicationFile;
        return QStringLiteral("qbaPublishToEBook");
    }
    return std::nullopt;
}

} // namespace

int main(int argc, char *argv[])
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    registerProgramPictures();
    const std::optional<Command> command = parse(QCoreApplication::arguments());
    if (!command)
        return fail(QString::fromLatin1(Usage).trimmed());
    TToolPrompts prompts;
    TMainEditor window(TEditorSettings(), &prompts);
    window.show();
    QCoreApplication::processEvents();
    const QTemporaryDir work;
    const std::optional<QString> opened = fileToOpen(*command, work, prompts);
    if (!opened)
        return fail(QStringLiteral("The file could not be copied to publish it: ") + command->file);
    const QString file = *opened;
    if (!window.OpenFile(file))
        return fail(prompts.messages.isEmpty() ? QStringLiteral("The file could not be opened: ") + file
                                               : prompts.messages.join(QLatin1Char('\n')));
    window.setOpenFilename(file);
    const std::optional<QString> name = prepare(*command, prompts, window);
    if (!name)
        return fail(QString::fromLatin1(Usage).trimmed());
    window.updateActions();
    QAction *action = window.action(*name);
    if (!action || !action->isEnabled())
        return fail(QStringLiteral("The command cannot run on this file: ") + *name);
    action->trigger();
    if (prompts.failed)
        return fail(prompts.messages.join(QLatin1Char('\n')));
    if (command->mode == QLatin1String("--print-pdf") && !QFileInfo::exists(command->out))
        return fail(QStringLiteral("Nothing was printed: the items hold no printable content."));
    if (isPublishing(*command)) {
        if (const std::optional<QString> failure = movePublication(*command, prompts, file))
            return fail(*failure);
    }
    return 0;
}
