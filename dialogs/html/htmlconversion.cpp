// THtmlConversion: the conversion loop, text and paragraphs, text styles, links, anchors, pictures and lists.
#include "dialogs/html/htmlconversion.h"

#include "dialogs/html/htmlvalues.h"
#include "platform/delphi/rounding.h"
#include "platform/richtext/richitemtext.h"

#include <algorithm>
#include <limits>
#include <utility>

namespace {

// Point sizes of the HTML font sizes 1 to 7.
constexpr int FontSizes[8] = { 0, 8, 10, 12, 14, 18, 24, 36 };

int sizeIndexOf(int points)
{
    for (int index = 1; index <= 7; ++index) {
        if (FontSizes[index] >= points)
            return index;
    }
    return 7;
}

// Sub- and superscripts nested or closed many times over keep a font size that fonts have.
int boundedFontSize(qint64 points)
{
    return int(qBound<qint64>(1, points, qint64(1638)));
}

int boundedSizeIndex(qint64 index)
{
    return int(qBound<qint64>(1, index, qint64(7)));
}

QString withoutLineBreaks(QString text)
{
    text.remove(QLatin1Char('\r'));
    text.remove(QLatin1Char('\n'));
    return text;
}

QString styleKey(const TFontInfo &font, bool jump)
{
    return QStringLiteral("%1\x1f%2\x1f%3\x1f%4\x1f%5\x1f%6")
        .arg(font.FontName)
        .arg(font.Size)
        .arg(font.Color)
        .arg(font.Style)
        .arg(font.VShift)
        .arg(jump);
}

struct ListMarkerKind
{
    const char16_t *type;
    Qt::CaseSensitivity sensitivity;
    int markerType;
};

constexpr ListMarkerKind ListMarkerKinds[] = {
    { u"disc", Qt::CaseInsensitive, 1 },
    { u"circle", Qt::CaseInsensitive, 2 },
    { u"square", Qt::CaseInsensitive, 3 },
    { u"1", Qt::CaseSensitive, 4 },
    { u"a", Qt::CaseSensitive, 5 },
    { u"A", Qt::CaseSensitive, 6 },
    { u"i", Qt::CaseSensitive, 7 },
    { u"I", Qt::CaseSensitive, 8 },
};

int markerTypeOf(const QString &type, int defaultType)
{
    for (const ListMarkerKind &kind : ListMarkerKinds) {
        if (type.compare(QStringView(kind.type), kind.sensitivity) == 0)
            return kind.markerType;
    }
    return defaultType;
}

int raised(int counter)
{
    return counter < std::numeric_limits<int>::max() ? counter + 1 : counter;
}

} // namespace

THtmlConversion::THtmlConversion(const THtmlImportOptions &options, qsizetype fragmentStart, qsizetype fragmentEnd)
    : m_options(options)
    , m_pictures(options)
    , m_fragmentStart(fragmentStart)
    , m_fragmentEnd(fragmentEnd)
{
}

THtmlConversion::~THtmlConversion() = default;

const QHash<QString, THtmlConversion::Handler> &THtmlConversion::handlers()
{
    static const QHash<QString, Handler> table = [] {
        QHash<QString, Handler> tags {
            { QStringLiteral("title"), &THtmlConversion::tagTitle },
            { QStringLiteral("body"), &THtmlConversion::tagBody },
            { QStringLiteral("p"), &THtmlConversion::tagP },
            { QStringLiteral("/p"), &THtmlConversion::tagEndP },
            { QStringLiteral("div"), &THtmlConversion::tagDiv },
            { QStringLiteral("center"), &THtmlConversion::tagCenter },
            { QStringLiteral("/div"), &THtmlConversion::tagEndDiv },
            { QStringLiteral("/center"), &THtmlConversion::tagEndDiv },
            { QStringLiteral("br"), &THtmlConversion::tagBr },
            { QStringLiteral("b"), &THtmlConversion::tagBold },
            { QStringLiteral("strong"), &THtmlConversion::tagBold },
            { QStringLiteral("/b"), &THtmlConversion::tagEndBold },
            { QStringLiteral("/strong"), &THtmlConversion::tagEndBold },
            { QStringLiteral("i"), &THtmlConversion::tagItalic },
            { QStringLiteral("em"), &THtmlConversion::tagItalic },
            { QStringLiteral("/i"), &THtmlConversion::tagEndItalic },
            { QStringLiteral("/em"), &THtmlConversion::tagEndItalic },
            { QStringLiteral("u"), &THtmlConversion::tagUnderline },
            { QStringLiteral("/u"), &THtmlConversion::tagEndUnderline },
            { QStringLiteral("strike"), &THtmlConversion::tagStrike },
            { QStringLiteral("/strike"), &THtmlConversion::tagEndStrike },
            { QStringLiteral("sub"), &THtmlConversion::tagSub },
            { QStringLiteral("sup"), &THtmlConversion::tagSup },
            { QStringLiteral("/sub"), &THtmlConversion::tagEndSubSup },
            { QStringLiteral("/sup"), &THtmlConversion::tagEndSubSup },
            { QStringLiteral("font"), &THtmlConversion::tagFont },
            { QStringLiteral("/font"), &THtmlConversion::tagEndFont },
            { QStringLiteral("/span"), &THtmlConversion::tagEndFont },
            { QStringLiteral("span"), &THtmlConversion::tagSpan },
            { QStringLiteral("pre"), &THtmlConversion::tagPre },
            { QStringLiteral("/pre"), &THtmlConversion::tagEndPre },
            { QStringLiteral("a"), &THtmlConversion::tagA },
            { QStringLiteral("/a"), &THtmlConversion::tagEndA },
            { QStringLiteral("img"), &THtmlConversion::tagImg },
            { QStringLiteral("hr"), &THtmlConversion::tagHr },
            { QStringLiteral("tab"), &THtmlConversion::tagTab },
            { QStringLiteral("script"), &THtmlConversion::tagSkipped },
            { QStringLiteral("style"), &THtmlConversion::tagSkipped },
            { QStringLiteral("noembed"), &THtmlConversion::tagSkipped },
            { QStringLiteral("ol"), &THtmlConversion::tagOl },
            { QStringLiteral("/ol"), &THtmlConversion::tagEndOl },
            { QStringLiteral("ul"), &THtmlConversion::tagUl },
            { QStringLiteral("/ul"), &THtmlConversion::tagEndUl },
            { QStringLiteral("li"), &THtmlConversion::tagLi },
            { QStringLiteral("table"), &THtmlConversion::tagTable },
            { QStringLiteral("/table"), &THtmlConversion::tagEndTable },
            { QStringLiteral("tr"), &THtmlConversion::tagTr },
            { QStringLiteral("/tr"), &THtmlConversion::tagEndTr },
            { QStringLiteral("td"), &THtmlConversion::tagTd },
            { QStringLiteral("/td"), &THtmlConversion::tagEndTd },
            { QStringLiteral("th"), &THtmlConversion::tagTh },
            { QStringLiteral("/th"), &THtmlConversion::tagEndTh },
        };
        for (int level = 1; level <= 7; ++level) {
            tags.insert(QStringLiteral("h%1").arg(level), &THtmlConversion::tagHeading);
            tags.insert(QStringLiteral("/h%1").arg(level), &THtmlConversion::tagEndHeading);
        }
        return tags;
    }();
    return table;
}

// --- the loop ---

void THtmlConversion::run(const QString &html)
{
    m_parser = std::make_unique<THtmlParser>(html);
    start();
    while (!m_parser->atEnd()) {
        m_parser->nextToken();
        if (m_fragmentEndPassed)
            flush();
        trackFragment();
        handleToken();
    }
    finish();
    m_parser.reset();
}

void THtmlConversion::start()
{
    m_content = RichContent();
    m_content.sheet.ParaStyles = { TParaInfo() };
    m_content.sheet.ListStyles.clear();
    TFontInfo base;
    base.FontName = m_options.DefaultFontName;
    base.Size = m_options.DefaultFontSize;
    base.Color = m_options.DefaultColor;
    base.Unicode = true;
    m_content.sheet.TextStyles = { base };
    m_styleIndex = { { styleKey(base, false), 0 } };
    m_linkColor = m_options.DefaultLinkCol;
    m_font = base;
    m_textStyle = 0;
    m_root = std::make_shared<THtmlItemList>();
    m_current = m_root;
    m_containers.clear();
    openContainer(TContainerDataType::Root, RichAlignment::Left, m_root);
    top().background = m_options.DefaultBGColor;
    m_parser->setEndedWithSpace(true);
}

void THtmlConversion::handleToken()
{
    switch (m_parser->kind()) {
    case THtmlTokenKind::Comment:
        return;
    case THtmlTokenKind::Text:
        m_pending += m_parser->text();
        return;
    case THtmlTokenKind::Tag:
        break;
    }
    m_tagName = m_parser->text().toLower();
    const Handler handler = handlers().value(m_tagName);
    if (handler)
        (this->*handler)();
}

void THtmlConversion::trackFragment()
{
    if (m_fragmentStart < 0 || m_fragmentEnd < 0)
        return;
    const qsizetype position = m_parser->position();
    if (!m_firstKnown && position >= m_fragmentStart) {
        m_firstKnown = true;
        if (m_current) {
            m_range.list = m_current;
            m_range.first = int(m_current->items.size());
        } else {
            m_range.list = m_root;
            m_range.first = m_range.last = int(m_root->items.size()) - 1;
            m_lastKnown = true;
        }
    }
    if (m_lastKnown)
        return;
    if (m_fragmentEndPassed) {
        if (m_current) {
            m_range.last = int(m_current->items.size()) - 1;
            m_lastKnown = true;
        }
    } else if (position > m_fragmentEnd) {
        m_fragmentEndPassed = true;
    }
}

void THtmlConversion::finish()
{
    flush();
    if (openTables() > 0)
        closeTable();
    if (m_root->pendingCheckpoint)
        addItem(*m_root, emptyParagraph());
    m_content.items = m_root.use_count() > 1 ? m_root->items : std::move(m_root->items);
    m_containers.clear();
    m_current.reset();
}

bool THtmlConversion::GetImportedRange(const RichContentItems **list, int *first, int *last) const
{
    if (!m_range.list)
        return false;
    const RichContentItems &items = m_range.list == m_root ? m_content.items : m_range.list->items;
    *list = &items;
    *first = m_range.first;
    *last = m_range.last;
    const int lastIndex = int(items.size()) - 1;
    if (*last < 0 || *last > lastIndex)
        *last = lastIndex;
    return true;
}

// --- items and paragraphs ---

void THtmlConversion::flush()
{
    if (m_pending.isEmpty() && !top().itemPending) {
        return;
    }
    const QString pending = std::exchange(m_pending, QString());
    qsizetype start = 0;
    for (qsizetype at = 0; at < pending.size(); ++at) {
        const QChar character = pending[at];
        if (character != u'\r' && character != u'\n')
            continue;
        flushLine(pending.mid(start, at - start));
        startNewParagraph();
        if (character == u'\r' && at + 1 < pending.size() && pending[at + 1] == u'\n')
            ++at;
        start = at + 1;
    }
    flushLine(pending.mid(start));
}

void THtmlConversion::flushLine(const QString &line)
{
    TContainerDataType &container = top();
    if (container.itemPending) {
        addListMarker(container);
        m_lastParagraph = container.paraStyle;
    }
    const QString text = RichItemText::clean(line);
    if (text.isEmpty())
        return;
    RichContentItem item;
    item.styleNo = m_textStyle;
    item.paraNo = container.paraStyle;
    item.paraStart = decideParagraphStart(container);
    item.tag = linkTag();
    item.text = text;
    addItem(*container.list, std::move(item));
}

// Whether the next text or picture starts a paragraph; in a list a new paragraph begins with a marker instead.
bool THtmlConversion::decideParagraphStart(TContainerDataType &container)
{
    if (container.paraStyle == m_lastParagraph)
        return false;
    m_lastParagraph = container.paraStyle;
    if (container.lists.empty())
        return true;
    addListMarker(container);
    return false;
}

void THtmlConversion::startNewParagraph()
{
    if (!m_current)
        return;
    addItem(*m_current, emptyParagraph());
}

// Adds at the end of the list; the first item, a table, a line and whatever follows a table or a line start a
// paragraph. A waiting anchor goes with the first item that is not a table.
void THtmlConversion::addItem(THtmlItemList &list, RichContentItem item)
{
    const bool blockItem = item.kind == RichItemKind::Table || item.kind == RichItemKind::Break;
    if (blockItem || list.items.empty() || list.items.back().kind == RichItemKind::Table
        || list.items.back().kind == RichItemKind::Break)
        item.paraStart = true;
    if (list.pendingCheckpoint && item.kind != RichItemKind::Table)
        item.checkpoint = std::exchange(list.pendingCheckpoint, std::nullopt);
    list.items.push_back(std::move(item));
}

RichContentItem THtmlConversion::emptyParagraph()
{
    RichContentItem item;
    item.styleNo = m_textStyle;
    item.paraNo = top().paraStyle;
    item.paraStart = true;
    return item;
}

QString THtmlConversion::linkTag() const
{
    return m_linkOpen && !m_link.isEmpty() ? m_pictures.ResolveUrl(withoutLineBreaks(m_link)) : QString();
}

// --- styles ---

int THtmlConversion::paraStyleFor(RichAlignment alignment)
{
    const int slot = alignment == RichAlignment::Right ? 1 : alignment == RichAlignment::Center ? 2 : 0;
    if (m_paraStyles[slot] < 0) {
        TParaInfo style = m_content.sheet.ParaStyles.front();
        style.Alignment = alignment;
        m_paraStyles[slot] = m_content.sheet.appendParaStyle(style);
    }
    return m_paraStyles[slot];
}

RichAlignment THtmlConversion::alignmentFrom(const QString &align, RichAlignment current)
{
    const QString value = align.trimmed().toLower();
    if (value == QLatin1String("left"))
        return RichAlignment::Left;
    if (value == QLatin1String("right"))
        return RichAlignment::Right;
    if (value == QLatin1String("center"))
        return RichAlignment::Center;
    return current;
}

void THtmlConversion::pushAlignment(const QString &align)
{
    TContainerDataType &container = top();
    container.alignments.push_back(alignmentFrom(align, container.alignments.back()));
    container.paraStyle = paraStyleFor(container.alignments.back());
}

void THtmlConversion::popAlignment()
{
    TContainerDataType &container = top();
    if (container.alignments.size() > 1)
        container.alignments.pop_back();
    container.paraStyle = paraStyleFor(container.alignments.back());
}

void THtmlConversion::selectStyle(bool opening)
{
    if (!m_current)
        return;
    std::vector<int> &styles = top().styles;
    if (opening)
        styles.push_back(m_textStyle);
    else if (!styles.empty())
        styles.pop_back();
    m_textStyle = findOrAddTextStyle();
}

int THtmlConversion::findOrAddTextStyle()
{
    const bool jump = m_linkOpen;
    const QString key = styleKey(m_font, jump);
    if (const auto found = m_styleIndex.constFind(key); found != m_styleIndex.cend())
        return *found;
    TFontInfo style;
    style.FontName = m_font.FontName;
    style.Size = m_font.Size;
    style.Color = m_font.Color;
    style.Style = m_font.Style;
    style.VShift = m_font.VShift;
    style.Unicode = true;
    style.Jump = jump;
    const int styleNo = m_content.sheet.appendTextStyle(style);
    m_styleIndex.insert(key, styleNo);
    return styleNo;
}

void THtmlConversion::restoreStyle()
{
    std::vector<int> &styles = top().styles;
    if (styles.empty())
        return;
    useTextStyle(styles.back());
    styles.pop_back();
}

void THtmlConversion::useTextStyle(int styleNo)
{
    m_textStyle = m_content.sheet.validTextStyle(styleNo);
    m_font = m_content.sheet.TextStyles[m_textStyle];
}

// --- containers ---

void THtmlConversion::openContainer(int kind, RichAlignment alignment, std::shared_ptr<THtmlItemList> list)
{
    auto container = std::make_unique<TContainerDataType>();
    container->kind = kind;
    container->alignments = { alignment };
    container->paraStyle = paraStyleFor(alignment);
    container->savedTextStyle = m_textStyle;
    container->list = std::move(list);
    if (!m_containers.empty()) {
        container->vAlign = top().vAlign;
        container->background = top().background;
    }
    m_containers.push_back(std::move(container));
    useTextStyle(0);
}

void THtmlConversion::closeContainer()
{
    const int saved = top().savedTextStyle;
    m_containers.pop_back();
    m_lastParagraph = -1;
    useTextStyle(saved);
}

void THtmlConversion::closeDownTo(int kind)
{
    while (m_containers.size() > 1 && top().kind > kind)
        closeContainer();
    if (m_containers.size() > 1 && top().kind == kind)
        closeContainer();
}

bool THtmlConversion::inCell() const
{
    const TContainerDataType &container = *m_containers.back();
    return m_current && container.kind == TContainerDataType::Cell && container.list == m_current;
}

void THtmlConversion::leaveCell()
{
    if (!inCell())
        return;
    m_currentTable = m_containers.back()->table;
    m_current.reset();
}

int THtmlConversion::openTables() const
{
    int count = 0;
    for (const auto &container : m_containers)
        count += container->kind == TContainerDataType::Table;
    return count;
}

// --- lists ---

void THtmlConversion::openList(int kind, int markerType)
{
    TContainerDataType &container = top();
    const int counter = HtmlValues::integerOr(m_parser->attribute(u"start"), 1);
    container.lists.push_back(TContainerIndentType { kind, markerType, counter });
    if (container.listStyle < 0)
        container.listStyle = m_content.sheet.appendListStyle(TListInfo());
    QList<TListLevel> &levels = m_content.sheet.ListStyles[container.listStyle].Levels;
    if (levels.size() < MaxListLevels) {
        TListLevel level;
        setUpLevel(level, int(levels.size()), markerType);
        levels.append(level);
    }
}

void THtmlConversion::closeList(int kind)
{
    TContainerDataType &container = top();
    for (qsizetype index = qsizetype(container.lists.size()) - 1; index >= 0; --index) {
        if (container.lists[size_t(index)].kind != kind)
            continue;
        container.lists.resize(size_t(index));
        if (container.lists.empty())
            container.listStyle = -1;
        return;
    }
}

void THtmlConversion::addListMarker(TContainerDataType &container)
{
    if (container.listStyle < 0)
        container.listStyle = m_content.sheet.appendListStyle(TListInfo());
    const int number = container.itemPending ? container.pendingNumber : container.lastNumber;
    container.itemPending = false;
    const qsizetype levels = m_content.sheet.ListStyles[container.listStyle].Levels.size();
    const int level = int(qMin(qsizetype(container.lists.size()), levels)) - 1;
    if (level < 0)
        return;
    RichContentItem item;
    item.kind = RichItemKind::ListMarker;
    item.paraNo = container.paraStyle;
    item.paraStart = true;
    item.object = std::make_shared<RichObject>();
    item.object->kind = RichItemKind::ListMarker;
    item.object->marker = RichListMarker { container.listStyle, level, number, true };
    addItem(*container.list, std::move(item));
}

void THtmlConversion::setUpLevel(TListLevel &level, int index, int markerType) const
{
    level.FirstIndent = 0;
    level.MarkerIndent = 24 * (index + 1);
    level.LeftIndent = 24 * (index + 2);
    level.FontSize = m_options.DefaultFontSize;
    level.FormatString = QStringLiteral("%%1:s.").arg(index);
    switch (markerType) {
    case 1:
        level.ListType = RichListType::Bullet;
        level.FormatString = QString(QChar(0x2022));
        level.FontName = QStringLiteral("Symbol");
        break;
    case 2:
        level.ListType = RichListType::Bullet;
        level.FormatString = QStringLiteral("o");
        level.FontName = QStringLiteral("Courier New");
        break;
    case 3:
        level.ListType = RichListType::Bullet;
        level.FormatString = QString(QChar(0x25AA));
        level.FontName = QStringLiteral("Wingdings");
        break;
    case 5:
        level.ListType = RichListType::LowerAlpha;
        break;
    case 6:
        level.ListType = RichListType::UpperAlpha;
        break;
    case 7:
        level.ListType = RichListType::LowerRoman;
        break;
    case 8:
        level.ListType = RichListType::UpperRoman;
        break;
    default:
        level.ListType = RichListType::Decimal;
        break;
    }
}

void THtmlConversion::tagOl()
{
    flush();
    openList(1, markerTypeOf(m_parser->attribute(u"type"), 4));
    newParagraph();
}

void THtmlConversion::tagUl()
{
    flush();
    const size_t open = top().lists.size();
    const int byNesting = open == 0 ? 1 : open == 1 ? 2 : 3;
    openList(0, markerTypeOf(m_parser->attribute(u"type"), byNesting));
    newParagraph();
}

void THtmlConversion::tagLi()
{
    flush();
    TContainerDataType &container = top();
    TContainerIndentType *innermost = container.lists.empty() ? nullptr : &container.lists.back();
    int number = innermost ? innermost->counter : 1;
    if (const std::optional<int> value = HtmlValues::integer(m_parser->attribute(u"value")); value && *value >= 1)
        number = *value;
    if (innermost)
        innermost->counter = raised(number);
    container.itemPending = true;
    container.pendingNumber = number;
    container.lastNumber = number;
    newParagraph();
}

// --- tag handlers: blocks ---

void THtmlConversion::tagTitle()
{
    m_parser->skipRawText(u"title");
    m_parser->setEndedWithSpace(true);
}

void THtmlConversion::tagBody()
{
    if (m_parser->hasAttribute(u"bgcolor")) {
        top().background = ColorFromHtml(m_parser->attribute(u"bgcolor"));
        m_content.page.color = top().background;
    }
    bodyMargins();
    if (m_parser->hasAttribute(u"text")) {
        TFontInfo &base = m_content.sheet.TextStyles.front();
        m_styleIndex.remove(styleKey(base, false));
        base.Color = ColorFromHtml(m_parser->attribute(u"text"));
        m_styleIndex.insert(styleKey(base, false), 0);
        if (m_textStyle == 0)
            m_font = base;
    }
    if (m_parser->hasAttribute(u"link"))
        m_linkColor = ColorFromHtml(m_parser->attribute(u"link"));
    if (m_parser->hasAttribute(u"background")) {
        if (std::optional<THtmlPicture> picture
            = m_pictures.GetPicture(m_parser->attribute(u"background"), 0, 0, false)) {
            m_content.background.style = RichBackgroundStyle::Tiled;
            m_content.background.pictureClass = picture->picture.className;
            m_content.background.picture = picture->picture.bytes;
        }
    }
}

// Each margin given replaces one side of the page's margins (5 pixels each until one is given); a value that is not
// a number is 5, and one beyond what a page can hold is cut to it. "marginheight" and "marginwidth" come last.
void THtmlConversion::bodyMargins()
{
    using Setter = void (QMargins::*)(int);
    static const std::pair<const char16_t *, Setter> sides[]
        = { { u"topmargin", &QMargins::setTop }, { u"leftmargin", &QMargins::setLeft },
              { u"rightmargin", &QMargins::setRight }, { u"bottommargin", &QMargins::setBottom },
              { u"marginheight", &QMargins::setBottom }, { u"marginwidth", &QMargins::setRight } };
    for (const auto &[name, set] : sides) {
        if (!m_parser->hasAttribute(name))
            continue;
        bool isNumber = false;
        int value = m_parser->attribute(name).trimmed().toInt(&isNumber);
        if (!isNumber)
            value = RichPage::DefaultMargin;
        constexpr int Default = RichPage::DefaultMargin;
        if (!m_content.page.margins)
            m_content.page.margins = QMargins(Default, Default, Default, Default);
        ((*m_content.page.margins).*set)(std::clamp(value, 0, RichPage::LargestMargin));
    }
}

void THtmlConversion::tagP()
{
    m_parser->setEndedWithSpace(true);
    flush();
    startNewParagraph();
    pushAlignment(m_parser->attribute(u"align"));
    newParagraph();
}

void THtmlConversion::tagEndP()
{
    flush();
    popAlignment();
    newParagraph();
}

void THtmlConversion::tagDiv()
{
    flush();
    pushAlignment(m_parser->attribute(u"align"));
    newParagraph();
}

void THtmlConversion::tagCenter()
{
    flush();
    pushAlignment(QStringLiteral("center"));
}

void THtmlConversion::tagEndDiv()
{
    m_parser->setEndedWithSpace(true);
    flush();
    popAlignment();
    newParagraph();
}

void THtmlConversion::tagBr()
{
    m_parser->setEndedWithSpace(true);
    flush();
    if (m_lastParagraph == -1)
        startNewParagraph();
    newParagraph();
}

void THtmlConversion::tagHeading()
{
    flush();
    startNewParagraph();
    pushAlignment(m_parser->attribute(u"align"));
    newParagraph();
    const int level = m_tagName.mid(1).toInt();
    m_font.Size = FontSizes[boundedSizeIndex(9 - level)];
    m_font.Style = RichFontStyle::Bold;
    selectStyle(true);
}

void THtmlConversion::tagEndHeading()
{
    flush();
    popAlignment();
    newParagraph();
    restoreStyle();
}

void THtmlConversion::tagHr()
{
    flush();
    if (!m_current)
        return;
    RichContentItem item;
    item.kind = RichItemKind::Break;
    item.paraNo = top().paraStyle;
    item.object = std::make_shared<RichObject>();
    item.object->kind = RichItemKind::Break;
    item.object->lineBreak.color = clNone;
    addItem(*m_current, std::move(item));
}

void THtmlConversion::tagTab()
{
    flush();
    if (!m_current)
        return;
    RichContentItem item;
    item.kind = RichItemKind::Tab;
    item.styleNo = m_textStyle;
    item.paraNo = top().paraStyle;
    item.paraStart = decideParagraphStart(top());
    item.object = std::make_shared<RichObject>();
    item.object->kind = RichItemKind::Tab;
    item.object->tabStyle = m_textStyle;
    addItem(*m_current, std::move(item));
}

void THtmlConversion::tagSkipped()
{
    m_parser->skipRawText(m_tagName);
}

// --- tag handlers: fonts ---

void THtmlConversion::changeFontStyle(int bit, bool on)
{
    flush();
    m_font.Style = on ? m_font.Style | bit : m_font.Style & ~bit;
    selectStyle(on);
}

void THtmlConversion::shiftFont(int shift)
{
    flush();
    m_font.Size = boundedFontSize(Delphi::Round(m_font.Size / 1.5));
    m_font.VShift = shift;
    selectStyle(true);
}

void THtmlConversion::tagEndSubSup()
{
    flush();
    m_font.Size = boundedFontSize(Delphi::Round(m_font.Size * 1.5));
    m_font.VShift = 0;
    selectStyle(false);
}

void THtmlConversion::tagFont()
{
    flush();
    if (m_parser->hasAttribute(u"face"))
        m_font.FontName = m_parser->attribute(u"face").section(QLatin1Char(','), 0, 0);
    if (m_parser->hasAttribute(u"size")) {
        const QString size = m_parser->attribute(u"size");
        const std::optional<int> value = HtmlValues::integer(size);
        const bool relative = value && (size.trimmed().startsWith(u'+') || size.trimmed().startsWith(u'-'));
        const qint64 index = relative ? qint64(sizeIndexOf(m_font.Size)) + *value : value.value_or(3);
        m_font.Size = FontSizes[boundedSizeIndex(index)];
    }
    if (m_parser->hasAttribute(u"color"))
        m_font.Color = ColorFromHtml(m_parser->attribute(u"color"));
    selectStyle(true);
}

void THtmlConversion::tagEndFont()
{
    flush();
    restoreStyle();
}

// A class names a text style by its number after the first four letters, as our own HTML export writes them
// ("rvts12" is style 12); a number that is missing, negative or beyond the sheet names the base style, and a class
// of four letters or fewer names none. A text colour in the span's inline style is kept, so that coloured text
// copied from a browser stays coloured. A span with neither changes nothing but still pairs with its end tag.
void THtmlConversion::tagSpan()
{
    flush();
    const QString className = m_parser->attribute(u"class");
    std::optional<int> styleNo;
    if (className.size() > 4) {
        const std::optional<int> number = HtmlValues::integer(QStringView(className).mid(4));
        styleNo = number && *number >= 0 && *number < m_content.sheet.TextStyles.size() ? *number : 0;
    }
    if (styleNo)
        m_font = m_content.sheet.TextStyles[*styleNo];
    const std::optional<TColor> color = HtmlValues::cssTextColor(m_parser->attribute(u"style"));
    if (color)
        m_font.Color = *color;
    if (!m_current)
        return;
    top().styles.push_back(m_textStyle);
    if (color)
        m_textStyle = findOrAddTextStyle();
    else if (styleNo)
        m_textStyle = *styleNo;
}

void THtmlConversion::tagPre()
{
    flush();
    m_parser->setCollapse(false);
    m_font.FontName = m_options.DefaultCFontName;
    m_font.Size = m_options.DefaultCFontSize;
    selectStyle(true);
}

void THtmlConversion::tagEndPre()
{
    m_parser->setCollapse(true);
    flush();
    restoreStyle();
}

// --- tag handlers: links, anchors and pictures ---

void THtmlConversion::tagA()
{
    flush();
    if (m_parser->hasAttribute(u"href")) {
        if (m_linkOpen)
            return;
        m_linkOpen = true;
        m_link = m_parser->attribute(u"href");
        m_linkDepth = qsizetype(top().styles.size());
        m_font.Color = m_linkColor;
        m_font.Style = m_options.DefaultLinkStyle;
        selectStyle(true);
        return;
    }
    if (!m_current)
        return;
    m_current->pendingCheckpoint = RichCheckpoint { withoutLineBreaks(m_parser->attribute(u"name")), QString(), false };
}

void THtmlConversion::tagEndA()
{
    if (!m_linkOpen)
        return;
    flush();
    m_linkOpen = false;
    m_link.clear();
    std::vector<int> &styles = top().styles;
    const int styleNo = qsizetype(styles.size()) > m_linkDepth ? styles[size_t(m_linkDepth)] : 0;
    if (qsizetype(styles.size()) > m_linkDepth)
        styles.resize(size_t(m_linkDepth));
    useTextStyle(styleNo);
}

void THtmlConversion::tagImg()
{
    flush();
    const QString source = m_parser->attribute(u"src");
    const int width = HtmlValues::integerOr(m_parser->attribute(u"width"), 0);
    const int height = HtmlValues::integerOr(m_parser->attribute(u"height"), 0);
    std::optional<THtmlPicture> found = m_pictures.GetPicture(source, width, height, true);
    if (!found)
        return;
    const QSize own = found->size;
    qint64 w = -1;
    qint64 h = -1;
    if (m_parser->hasAttribute(u"width"))
        w = HtmlValues::integerOr(m_parser->attribute(u"width"), own.width());
    if (m_parser->hasAttribute(u"height"))
        h = HtmlValues::integerOr(m_parser->attribute(u"height"), own.height());
    if (w < 0 && h > 0 && own.height() > 0)
        w = Delphi::Round(double(own.width()) * double(h) / own.height());
    else if (h < 0 && w > 0 && own.width() > 0)
        h = Delphi::Round(double(own.height()) * double(w) / own.width());
    if (!m_current)
        return;
    RichPicture picture = std::move(found->picture);
    picture.width = w > 0 ? int(qMin<qint64>(w, THtmlPictureSource::MaxDisplaySide)) : 0;
    picture.height = h > 0 ? int(qMin<qint64>(h, THtmlPictureSource::MaxDisplaySide)) : 0;
    picture.altText = m_parser->attribute(u"alt");
    picture.fileName = m_pictures.ResolveUrl(source);
    if (m_pictures.isRemote(picture.fileName)) {
        picture.fileName.prepend(QLatin1Char('*'));
        if (!m_listedPictures.contains(picture.fileName)) {
            m_listedPictures.insert(picture.fileName);
            m_pictureList.append(picture.fileName);
        }
    }
    RichContentItem item;
    item.kind = m_linkOpen ? RichItemKind::HotPicture : RichItemKind::Picture;
    item.styleNo = m_textStyle;
    item.paraNo = top().paraStyle;
    item.paraStart = decideParagraphStart(top());
    item.tag = linkTag();
    item.object = std::make_shared<RichObject>();
    item.object->kind = item.kind;
    item.object->picture = std::move(picture);
    addItem(*m_current, std::move(item));
}
