// TPrintPrev: the "Print Preview" window: pages, zoom, a strip of thumbnails, printing a page or the whole job.
#pragma once

#include "ui/winmagnetform.h"

#include <QRect>
#include <functional>
#include <memory>
#include <optional>

class AbstractRegistry;
class QAction;
class QLabel;
class QSlider;
class TNotesPrint;
class TPreviewThumbnails;
class TzarnRVPrintPreview;

// Where the preview was and its zoom, under "Software\Quillbox Pro 4\Main\PrintPreview".
struct TPrintPreviewPlacement
{
    bool maximized = false;
    QRect geometry; // empty: none stored
    std::optional<int> zoomPercent;

    static TPrintPreviewPlacement load(AbstractRegistry &registry);
    void save(AbstractRegistry &registry) const;
};

// The opener lays the pages out first and opens the window only when there is a page. Printing and the printer
// set-up go back to the opener, which runs the print dialogs.
struct TPrintPreviewRequest
{
    std::shared_ptr<TNotesPrint> pages;
    TPrintPreviewPlacement placement;
    // "print": the print dialog, then the pages it chose.
    std::function<void(const TNotesPrint &pages)> print;
    // "print page": the print dialog, then that page alone.
    std::function<void(const TNotesPrint &pages, int page)> printPage;
    // "print settings": the printer set-up, then the pages laid out again; nothing when it was cancelled.
    std::function<std::shared_ptr<TNotesPrint>()> printerSetup;
};

class TPrintPrev : public TWinMagnetDialog
{
    Q_OBJECT

public:
    explicit TPrintPrev(const TPrintPreviewRequest &request, QWidget *owner = nullptr);
    ~TPrintPrev() override;

    // The placement and zoom as the window is closed.
    TPrintPreviewPlacement placement() const;
    const TNotesPrint &pages() const { return *m_pages; }

    TzarnRVPrintPreview *rvpp() const { return m_preview; }
    TPreviewThumbnails *thumbnails() const { return m_thumbnails; }
    QLabel *Label1() const { return m_zoomLabel; }
    QLabel *Label2() const { return m_pageLabel; }
    QSlider *TrackBar1() const { return m_trackBar; }
    // The toolbar's commands by their names ("TBItem1" .. "TBItem12").
    QAction *command(const char *name) const;

    // Labels, track bar and thumbnails follow the preview.
    void UpdateStatus();

    void TBItem1Click(); // first page
    void TBItem2Click(); // last page
    void TBItem3Click(); // previous page
    void TBItem4Click(); // next page
    void TBItem7Click(); // zoom in
    void TBItem6Click(); // zoom out
    void TBItem11Click(); // 100%
    void TBItem5Click(); // best fit
    void TBItem9Click(); // printer setup
    void TBItem12Click(); // print this page
    void TBItem8Click(); // print

protected:
    void showEvent(QShowEvent *event) override;
    // The zoom keys of the numeric pad, which the window system's shortcut matching does not tell from the others.
    void keyPressEvent(QKeyEvent *event) override;

private:
    void createToolBar();
    QAction *addCommand(const char *name, const QString &caption, const QString &hint, const QKeySequence &shortcut,
        void (TPrintPrev::*step)());
    void createBottom();
    void goToPage(int page);
    void setZoom(int percent);
    void TrackBar1Change(int position);

    TPrintPreviewRequest m_request;
    std::shared_ptr<TNotesPrint> m_pages;
    TzarnRVPrintPreview *m_preview;
    TPreviewThumbnails *m_thumbnails;
    QLabel *m_zoomLabel = nullptr;
    QLabel *m_pageLabel = nullptr;
    QSlider *m_trackBar = nullptr;
    QWidget *m_toolBar = nullptr;
    bool m_trackBarGuard = false;
};
