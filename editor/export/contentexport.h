// TContentExport: "Export Outline Tree..." and "Export Content...": the outline or the items' content to files.
#pragma once

#include "dialogs/exportsettings.h"
#include "editor/export/exportcontext.h"

#include <functional>

class TOutlineNode;

class TContentExport
{
public:
    explicit TContentExport(TExportContext &context);

    // The save dialog, then the outline in the chosen format; a file that cannot be written is named in an error
    // box. Icons are JPEG after an export that converted pictures to JPEG.
    void qbaSaveTreeAsExecute();
    // The export dialog, then its export; the values it remembers are kept either way.
    void qbaExportMultipleItemsExecute();

    // "Convert images in Notes to JPG" as the export dialog last set it in this window.
    bool ExportPicturesAsJpeg() const { return m_picturesAsJpeg; }
    // Whether a node is one of the outline's selected nodes.
    std::function<bool(const TOutlineNode &)> selectionTest() const;

private:
    // True for a file that does not exist yet, or when the user agrees to replace it.
    bool mayReplace(const QString &fileName) const;
    TExportSettings rememberedSettings() const;
    void remember(const TExportSettings &settings);
    void runExport(const TExportRequest &request);

    TExportContext &m_context;
    bool m_picturesAsJpeg = false;
    // Kept for the window's life when no settings store is at hand.
    TExportSettings m_remembered;
};
