// One form with every themed control, under the toolbar theme in a light and a dark tint: its named parts
// sampled against the theme colours, and its picture written for review.
#include "pixelsampling.h"
#include "support/testoutput.h"
#include "ui/drawroutines.h"
#include "ui/exsplitter.h"
#include "ui/tabshape.h"
#include "ui/tbxzarngraytheme.h"
#include "ui/themecolors.h"
#include "ui/themedforms.h"
#include "ui/vectorshapes.h"
#include "ui/winmagnetform.h"
#include "ui/zarnbevel.h"
#include "ui/zarnbutton.h"
#include "ui/zarnchecklistbox.h"
#include "ui/zarncombobox.h"
#include "ui/zarndrawgrid.h"
#include "ui/zarnedit.h"
#include "ui/zarnlistbox.h"
#include "ui/zarnlistview.h"
#include "ui/zarnmemo.h"
#include "ui/zarnpanel.h"
#include "ui/zarnradiogroup.h"
#include "ui/zarnscrollablecontrol.h"
#include "ui/zarnstandardcontrols.h"
#include "ui/zarntreeview.h"

#include <QApplication>
#include <QHeaderView>
#include <QStandardItemModel>
#include <QStyleFactory>
#include <gtest/gtest.h>

namespace {

// Theme colours are TColor values while pixels are compared as QColor; the short name keeps the
// sample table readable.
QColor q(TColor c)
{
    return colorToQColor(c);
}

// A strip of three tabs and a Bezier curve, painted on pictures shown in labels.
QImage tabStrip()
{
    QImage strip(240, 24, QImage::Format_RGB32);
    // Filled with the face colour first, because the pixels cut off by a rounded corner keep it.
    // The first tab ends at column 73, and its corner pixel (73, 2) is sampled for exactly that.
    strip.fill(q(ThemeColors.BtnFace));
    DrawTabShape(strip, QRect(4, 2, 70, 20), ThemeColors.BtnHighlight, tsRoundedUpperRight, ThemeColors.DkShadow3D);
    DrawTabShape(strip, QRect(78, 2, 70, 20), ThemeColors.BtnFace, tsRoundedUpperRightPlain, ThemeColors.DkShadow3D);
    DrawTabShape(strip, QRect(152, 2, 70, 20), ThemeColors.BtnFace, tsRoundedLowerRight, ThemeColors.DkShadow3D);
    return strip;
}

// Two cubic segments sharing an end point, hence 1 + 2 * 3 = 7 points. The first arches from (10,
// 60) to (110, 60); the second has its control points on its ends and runs straight back, closing
// the shape.
const TArrayOfFixedPoint GalleryCurve { fixedPoint(10, 60), fixedPoint(10, 0), fixedPoint(110, 0), fixedPoint(110, 60),
    fixedPoint(110, 60), fixedPoint(10, 60), fixedPoint(10, 60) };

QImage vectorShape()
{
    QImage picture(120, 70, QImage::Format_ARGB32);
    picture.fill(q(ThemeColors.Window));
    // The drawing routine takes polygons, so the curve is turned into short straight pieces first.
    const TArrayOfArrayOfFixedPoint polygon { FlattenPolyBezier(
        GalleryCurve, DefaultFlatteningTolerance, RectToFixed(picture.rect())) };
    // The outline has to follow the fill, because it is drawn over the edge of the filled shape:
    // the sample at (60, 60) on the closing line expects WindowText.
    DrawStyledPolyPolygon(picture, polygon, colorToColor32(ThemeColors.Highlight), 7, true);
    DrawStyledPolyPolygon(picture, polygon, colorToColor32(ThemeColors.WindowText), 3, false);
    return picture;
}

// Parent first, then geometry, since the rectangle is meant in the parent's coordinates. The
// parent owns the widget from here on. The pointer comes back with its own type, so a call can be
// followed directly by a setter.
template <typename W> W *place(QWidget *parent, const QRect &geometry, W *widget)
{
    widget->setParent(parent);
    widget->setGeometry(geometry);
    return widget;
}

// The form with its controls at fixed places. Only controls that are sampled later are kept as
// members; the others belong to their parents. Construct it after the theme colour is set, because
// the tab strip and the vector shape are painted here once, with the colours of that moment.
struct Gallery
{
    TWinMagnetForm form;
    TzarnPanel *panel;
    TzarnBevel *bevel;
    TzarnEdit *edit;
    TzarnComboBox *combo;
    TzarnListBox *list;
    TExSplitter *splitter;
    QLabel *tabs;
    QLabel *shape;
    // setModel() does not take ownership, so the model has to live beside the form whose view
    // shows it.
    QStandardItemModel outline;

    Gallery()
    {
        QWidget *page = new QWidget;
        form.setCentralWidget(page);
        form.setWindowTitle(QStringLiteral("Controls"));
        form.resize(780, 540);

        panel = place(page, QRect(10, 10, 200, 60), new TzarnPanel);
        panel->setCaption(QStringLiteral("Raised panel"));
        panel->setBevelWidth(2);
        panel->setBevelInner(TPanelBevel::bvLowered);
        auto *single = place(page, QRect(220, 10, 120, 60), new TzarnPanel);
        single->setCaption(QStringLiteral("Single border"));
        single->setBevelOuter(TPanelBevel::bvNone);
        single->setBorderStyle(TPanelBorder::bsSingle);
        // Names an entry of the colour table instead of giving a fixed colour.
        single->setColor(&ThemeColorTable::Window);
        bevel = place(page, QRect(350, 10, 60, 60), new TzarnBevel);
        auto *frame = place(page, QRect(420, 10, 60, 60), new TzarnBevel);
        frame->setShape(TBevelShape::bsFrame);
        auto *line = place(page, QRect(490, 38, 120, 2), new TzarnBevel);
        line->setShape(TBevelShape::bsTopLine);

        edit = place(page, QRect(10, 80, 140, 22), new TzarnEdit);
        edit->setAsinteger(1234);
        // The number stands at the right, which leaves the left of the field empty for the
        // background sample at (10, 11).
        edit->setTextAlign(TzarnEdit::TTextAlign::taRightJustify);
        combo = place(page, QRect(160, 80, 150, 22), new TzarnComboBox);
        combo->setItems({ QStringLiteral("Red"), QStringLiteral("Green"), QStringLiteral("Blue") });
        combo->setItemIndex(1);
        place(page, QRect(320, 78, 90, 26), new TzarnButton(QStringLiteral("&Button")));
        auto *check = place(page, QRect(420, 80, 110, 22), new TzarnCheckBox(QStringLiteral("Check box")));
        check->setChecked(true);
        auto *radio = place(page, QRect(540, 80, 110, 22), new TzarnRadioButton(QStringLiteral("Radio")));
        radio->setChecked(true);
        place(page, QRect(660, 80, 100, 22), new TzarnLabel(QStringLiteral("A label")));

        list = place(page, QRect(10, 112, 140, 110), new TzarnListBox);
        // Twenty rows are more than 110 pixels can show, so the list has something to scroll.
        for (int i = 0; i < 20; ++i)
            list->addItem(QStringLiteral("List item %1").arg(i + 1));
        list->setCurrentRow(2);
        auto *checks = place(page, QRect(160, 112, 140, 110), new TzarnCheckListBox);
        for (const char *text : { "Bold", "Italic", "Underline" })
            checks->addCheckItem(QString::fromLatin1(text));
        checks->setChecked(0, true);
        auto *listView = place(page, QRect(310, 112, 220, 110), new TzarnListView);
        listView->setHeaderLabels({ QStringLiteral("Name"), QStringLiteral("Size") });
        listView->setRootIsDecorated(false);
        for (int i = 0; i < 3; ++i)
            listView->addTopLevelItem(
                new QTreeWidgetItem({ QStringLiteral("File %1").arg(i), QStringLiteral("12 KB") }));
        auto *treeView = place(page, QRect(540, 112, 220, 110), new TzarnTreeView);
        treeView->setHeaderHidden(true);
        auto *root = new QTreeWidgetItem({ QStringLiteral("Notebook") });
        root->addChild(new QTreeWidgetItem({ QStringLiteral("Note") }));
        treeView->addTopLevelItem(root);
        treeView->expandAll();

        auto *grid = place(page, QRect(10, 232, 220, 110), new TzarnDrawGrid);
        grid->setRowCount(10);
        grid->setColumnCount(4);
        grid->Loaded();
        auto *memo = place(page, QRect(240, 232, 200, 110), new TzarnMemo);
        memo->setPlainText(QStringLiteral("A memo with a few lines\nof text in the window colour."));
        auto *group = place(page, QRect(450, 232, 150, 110), new TzarnRadioGroup);
        group->setTitle(QStringLiteral("Radio group"));
        group->setItems({ QStringLiteral("First"), QStringLiteral("Second"), QStringLiteral("Third") });
        group->setItemIndex(1);
        auto *box = place(page, QRect(610, 232, 150, 110), new TzarnGroupBox(QStringLiteral("Group box")));
        // Placed in the group box, so (10, 30) counts from the corner of the box and not of the
        // page.
        place(box, QRect(10, 30, 120, 22), new TzarnEdit)->setText(QStringLiteral("inside"));

        splitter = place(page, QRect(10, 352, 420, 170), new TExSplitter(TSplitterAlign::alLeft));
        auto *tree = new TzarnScrollableControl;
        for (int i = 0; i < 30; ++i)
            outline.appendRow(new QStandardItem(QStringLiteral("Outline item %1 of the tree base").arg(i + 1)));
        tree->setModel(&outline);
        tree->setHeaderHidden(true);
        // Without stretching and with the width taken from the contents, the column can become
        // wider than the view instead of being fitted to it.
        tree->header()->setStretchLastSection(false);
        tree->header()->setSectionResizeMode(QHeaderView::ResizeToContents);
        splitter->addWidget(tree);
        auto *side = new TzarnPanel;
        side->setCaption(QStringLiteral("Beside the splitter"));
        splitter->addWidget(side);
        // 200 + 214 and the handle's 6 make up the 420 pixels of the splitter.
        splitter->setSizes({ 200, 214 });

        // As large as the picture from tabStrip(), so that a point in the label is the same point
        // in the picture. The shape label below matches its 120 by 70 picture in the same way.
        tabs = place(page, QRect(440, 352, 240, 24), new QLabel);
        tabs->setPixmap(QPixmap::fromImage(tabStrip()));
        shape = place(page, QRect(440, 386, 120, 70), new QLabel);
        shape->setPixmap(QPixmap::fromImage(vectorShape()));
    }

    // Turns a point in a control into one in the form, because the picture sampled is a grab of
    // the whole form.
    QPoint at(QWidget *w, QPoint local) const { return w->mapTo(&form, local); }
};

// Runs the gallery under the toolbar theme. Style and theme colour belong to the whole
// application, so TearDown puts both back for the tests that follow.
struct ControlGallery : ::testing::Test
{
    // The application takes ownership of the style and deletes the one before it, so a new object
    // is needed for each test.
    void SetUp() override { QApplication::setStyle(new TTBXZarnGrayTheme); }
    void TearDown() override
    {
        SetThemeColor(clBtnFace);
        QApplication::setStyle(QStyleFactory::create(QStringLiteral("Fusion")));
    }

    void shootAndSample(TColor base, const QString &fileName)
    {
        // Comes before the gallery is built, since parts of it are painted in its constructor.
        ApplyThemeColor(base);
        Gallery gallery;
        gallery.form.show();
        // Handling one round of events can post more, such as layout and resize events, so several
        // rounds run before the picture is taken.
        for (int i = 0; i < 5; ++i)
            QApplication::processEvents();
        const QImage image = gallery.form.grab().toImage();
        // Saved before the samples are compared, so there is a picture to look at when they fail.
        image.save(testOutputPath(fileName));

        // The bevel colours are not theme entries but shifts of the panel's own colour, so the
        // expected values are derived from it in the table below.
        const TColor panelColor = gallery.panel->Color();
        const QWidget *handle = gallery.splitter->splitterHandle();
        const QRect button = gallery.splitter->ButtonRect().adjusted(-1, -1, 1, 1);
        // The grown button starts at x = 0 and is 6 wide, so its middle is 3 and the column of
        // shadow dots is 1. The dot sampled lies 15 rows below its top.
        const int gripX = (button.x() + button.x() + button.width()) / 2 - 2;
        QWidget *comboButton = gallery.combo->ComboButton();
        // The button itself supplies the arrow's point, so the sample follows when the button's
        // size changes.
        const QPoint arrow = TzarnButton::comboArrowApex(comboButton->rect(), false);
        // (770, 530) is bare form, since the controls end at x = 760 and y = 522. The bevel is 60
        // wide, so column 59 is its light right side and row 0 its dark top. Half way along, the
        // curve's top is at y = (60 + 0 + 0 + 60) / 8 = 15, which puts (60, 40) well inside the
        // fill, while (2, 2) lies left of the shape, which begins at x = 10.
        expectSamples(image,
            { { "form face", QPoint(770, 530), q(ThemeColors.BtnFace) },
                { "panel raised bevel light", gallery.at(gallery.panel, { 100, 0 }),
                    q(ShiftColorChannels(panelColor, TzarnPanel::LightShift)) },
                { "panel raised bevel dark", gallery.at(gallery.panel, { 199, 30 }),
                    q(ShiftColorChannels(panelColor, TzarnPanel::DarkShift)) },
                { "bevel box shadow", gallery.at(gallery.bevel, { 30, 0 }), q(ThemeColors.BtnShadow) },
                { "bevel box highlight", gallery.at(gallery.bevel, { 59, 30 }), q(ThemeColors.BtnHighlight) },
                { "edit outer frame", gallery.at(gallery.edit, { 70, 0 }), q(ThemeColors.BtnShadow) },
                { "edit inner frame", gallery.at(gallery.edit, { 70, 1 }), q(ThemeColors.BtnFace) },
                { "edit background", gallery.at(gallery.edit, { 10, 11 }), q(ThemeColors.Window) },
                { "combo button arrow", gallery.at(comboButton, arrow), q(ThemeColors.BtnText) },
                { "combo button bevel", gallery.at(comboButton, { 7, 0 }), q(ThemeColors.BtnShadow) },
                { "list box inner frame", gallery.at(gallery.list, { 1, 50 }), q(ThemeColors.DkShadow3D) },
                { "splitter face", gallery.at(const_cast<QWidget *>(handle), { 2, 20 }), q(ThemeColors.BtnFace) },
                { "splitter grip", gallery.at(const_cast<QWidget *>(handle), { gripX, button.y() + 15 }),
                    q(ThemeColors.BtnShadow) },
                { "tab fill", gallery.at(gallery.tabs, { 30, 8 }), q(ThemeColors.BtnHighlight) },
                { "tab border", gallery.at(gallery.tabs, { 4, 10 }), q(ThemeColors.DkShadow3D) },
                { "tab outside its rounded corner", gallery.at(gallery.tabs, { 73, 2 }), q(ThemeColors.BtnFace) },
                { "vector shape fill", gallery.at(gallery.shape, { 60, 40 }), q(ThemeColors.Highlight) },
                { "vector shape outline", gallery.at(gallery.shape, { 60, 60 }), q(ThemeColors.WindowText) },
                { "vector shape outside", gallery.at(gallery.shape, { 2, 2 }), q(ThemeColors.Window) } });
    }
};

} // namespace

// The three tests differ only in tint and file name; separate names keep one picture from
// overwriting another.
TEST_F(ControlGallery, LightTint)
{
    shootAndSample(TColor(0xE0D0C8), QStringLiteral("gallery.png"));
}

// A dark base shows whether the derived highlights and shadows still land on the right parts when
// the face is no longer light.
TEST_F(ControlGallery, DarkTint)
{
    shootAndSample(rgbColor(60, 64, 72), QStringLiteral("gallery-dark.png"));
}

// The base is the one TearDown returns to, so this is the untinted look.
TEST_F(ControlGallery, PlainSystemColours)
{
    shootAndSample(clBtnFace, QStringLiteral("gallery-plain.png"));
}
