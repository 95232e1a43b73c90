// The planetarium window's controls: where each one stands at the design
// size of 800 x 600, which window edges it keeps its distance to, its fixed
// text and its colours.
#include "window/mainwindow.h"

#include "dialogs/entry_box.h"

#include "controls/calclock.h"
#include "controls/flatscroll.h"
#include "controls/focusarrow.h"
#include "controls/focuscontrol.h"
#include "controls/framelabel.h"
#include "controls/selgrid.h"
#include "controls/shape.h"
#include "platform/qt/night_cursor.h"

#include <QLabel>
#include <QPlainTextEdit>

namespace {

// The window's own texts.
constexpr const char* kCaption = "Orvane III";
// The four search-tab captions, indexed like labTab; BuildControls and SetFixedTexts both read
// them, so a changed caption shows from the start and after every text reset.
constexpr const char* kTabCaption[4] = {"S.Sys", "M,NGC", "IC,etc", "Others"};
// One caption per sensitivity button, indexed like labSensBtn: the numbers fall from 5 to 0 and
// rise again, so the middle button (index 5) shows 0.
constexpr const char* kSensCaption[11] = {"5", "4", "3", "2", "1", "0", "1", "2", "3", "4", "5"};

// Unpacks a colour int with red in the lowest byte, green in the next and blue in the third; for
// example 0x000080 gives QColor(128, 0, 0).
QColor Bgr(int c)
{
    return QColor(c & 0xFF, (c >> 8) & 0xFF, (c >> 16) & 0xFF);
}

// A plain text label: red on the window's black, Arial 8 pt.
QLabel* Text(QWidget* parent, const char* text, Qt::Alignment align = Qt::AlignLeft)
{
    auto* l = new QLabel(QString::fromLatin1(text), parent);
    QPalette pal = l->palette();
    pal.setColor(QPalette::WindowText, Bgr(TfrmVMIRA::kRed));
    l->setPalette(pal);
    // Vertical centring is always added to whatever horizontal alignment the caller passes.
    l->setAlignment(align | Qt::AlignVCenter);
    return l;
}

// A framed-label button: caption centred on a filled face.
TFrameLabel* Button(QWidget* parent, const std::string& caption, int face, int textColour,
                    int frame)
{
    // The caller's arguments come as face, text, frame, but the setters below take them as
    // SetCB(face), SetCF(frame), SetFontColor(text); keep that mapping when adding buttons.
    auto* b = new TFrameLabel(parent);
    b->SetAutoSize(false);
    b->SetAlignment(TFrameLabel::taCenter);
    b->SetAV(0);
    b->SetCap(caption);
    b->SetCB(face);
    b->SetCF(frame);
    b->SetFontColor(textColour);
    return b;
}

// The default brush of -1 is the one the three surface frames pass, which the comment in
// BuildControls says only draw their outline.
TShape* Shape(QWidget* parent, TShape::TShapeType type, int pen, int brush = -1)
{
    auto* s = new TShape(parent);
    s->SetShape(type);
    s->SetPenColor(pen);
    s->SetBrushColor(brush);
    return s;
}

} // namespace

// The minimum size equals the design size, so the window can't be made smaller than the 800 x 600
// all rectangles below are given in.
void TfrmVMIRA::BuildControls()
{
    setWindowTitle(QString::fromLatin1(kCaption));
    setMinimumSize(kDesignW, kDesignH);
    setAutoFillBackground(true);
    QPalette pal = palette();
    pal.setColor(QPalette::Window, Qt::black);
    setPalette(pal);
    QFont arial(QStringLiteral("Arial"));
    arial.setPointSize(8);
    setFont(arial);

    // Each control goes into the anchor layout as {x, y, width, height} at design size plus the
    // edges it keeps; for example shpAtlas at {312, 4, 476, 499} ends at x 787 and y 502, and with
    // akAll it stretches both ways with the window.
    auto& a = anchors_;
    // The three surfaces are painted by the window itself (FormPaint); the
    // frames over them only draw their outline and take the mouse.
    shpAtlas = Shape(this, TShape::stRectangle, kMaroon);
    a.Add(shpAtlas, {312, 4, 476, 499}, akAll);
    shpAtlas->setCursor(plat::NightCrossCursor());
    shpHayami = Shape(this, TShape::stCircle, kMaroon);
    a.Add(shpHayami, {8, 4, 280, 280}, akLeftTop);
    shpObjInfo = Shape(this, TShape::stRectangle, kDarkRed);
    // Held to the left and bottom edges, so the picture frame moves down with the bottom of the
    // window but never widens.
    a.Add(shpObjInfo, {212, 492, 93, 75}, akLeft | akBottom);

    // Moon and pointer readout beside the planisphere.
    imgMoon = new TImageBox(this);
    a.Add(imgMoon, {4, 236, 45, 45}, akLeftTop);
    labMoonAge = Text(this, "");
    a.Add(labMoonAge, {48, 268, 36, 13}, akLeftTop);
    labAzi = Text(this, "AZI:");
    a.Add(labAzi, {252, 241, 58, 13}, akLeftTop);
    labAlt = Text(this, "ALT:");
    a.Add(labAlt, {252, 254, 58, 13}, akLeftTop);

    // Calendar clock.
    clkCal = new TCalClock(this);
    // The clock's size comes from its own constants, not from this layout.
    a.Add(clkCal, {4, 292, TCalClock::kWidth, TCalClock::kHeight}, akLeftTop);
    labTimeDiff = Text(this, "");
    a.Add(labTimeDiff, {204, 276, 106, 14}, akLeftTop);
    labNow = Button(this, "NOW", kMaroon, kRed, kRed);
    a.Add(labNow, {272, 296, 34, 32}, akLeftTop);

    // Search panel.
    for (int i = 0; i < 4; ++i) {
        labTab[i] = Button(this, kTabCaption[i], kMaroon, kBlack, kMaroon);
        // Tabs step 45 pixels: tab 3 starts at 11 + 135 = 146.
        a.Add(labTab[i], {11 + 45 * i, 343, 41, 13}, akLeftTop);
    }
    // A filled 2-pixel bar just under the tab row; at design size it spans the first tab (x 9, 45
    // wide).
    shpTabDsp = Shape(this, TShape::stRectangle, kRed, kRed);
    a.Add(shpTabDsp, {9, 357, 45, 2}, akLeftTop);
    for (int i = 0; i < 9; ++i) {
        labMenu[i] = Button(this, "", kDarkRed, kBlack, kDarkRed);
        // Nine category buttons in three columns and three rows; for example i = 4 gives column 1,
        // row 1, at x 69, y 376.
        a.Add(labMenu[i], {8 + 61 * (i % 3), 362 + 14 * (i / 3), 59, 13}, akLeftTop);
    }
    grdSearch = new TSelGrid(this);
    // Held to top and bottom, so the list grows in height with the window while its width stays
    // 181.
    a.Add(grdSearch, {8, 404, 181, 163}, akLeft | akTop | akBottom);
    grdSearch->SetBCol(kBlack);
    grdSearch->SetHCol(kDarkRed);
    grdSearch->SetGCol(kDarkRed);
    grdSearch->SetFCol(kMaroon);
    grdSearch->SetTCol(kRed);
    grdSearch->SetSCol(kMaroon);
    grdSearch->SetVCol(kRed);
    flsSch = new TFlatScroll(this);
    // The scroll bar starts where the grid ends (8 + 181 = 189) and stretches with it.
    a.Add(flsSch, {189, 404, 16, 163}, akLeft | akTop | akBottom);
    flsSch->SetFrCol(kMaroon);
    flsSch->SetBkCol(kBlack);
    flsSch->SetArCol(kRed);
    flsSch->SetABCol(kBlack);
    flsSch->SetBrCol(kMaroon);
    flsSch->SetBBCol(kDarkRed);

    // Display switches.
    for (int i = 0; i < sChartSwitches::kCount; ++i) {
        // Switch captions are numbered from 1, like switchRow_; rows stand 16 pixels apart.
        labCNTL[i] = Button(this, sChartSwitches::Caption(i + 1), kMaroon, kBlack, kMaroon);
        a.Add(labCNTL[i], {220, 344 + 16 * i, 80, 14}, akLeftTop);
    }

    // Top bar over the chart.
    labSet = Button(this, "Setting", kMaroon, kRed, kRed);
    a.Add(labSet, {316, 8, 42, 15}, akLeftTop);
    labNavi = Button(this, "GoTo", kMaroon, kRed, kRed);
    a.Add(labNavi, {360, 8, 34, 15}, akLeftTop);
    labMemSet = Button(this, "Set", kMaroon, kBlack, kMaroon);
    a.Add(labMemSet, {398, 8, 24, 15}, akLeftTop);
    for (int i = 0; i < 10; ++i) {
        // Slot buttons captioned '0' to '9' step 12 pixels: slot 9 starts at 532 and ends at 543,
        // before labPrev at 548.
        labMem[i] = Button(this, std::string(1, static_cast<char>('0' + i)), kDarkRed, kBlack,
                           kMaroon);
        a.Add(labMem[i], {424 + 12 * i, 8, 11, 15}, akLeftTop);
    }
    labPrev = Button(this, "<", kMaroon, kBlack, kMaroon);
    a.Add(labPrev, {548, 8, 14, 15}, akLeftTop);
    labNext = Button(this, ">", kMaroon, kBlack, kMaroon);
    a.Add(labNext, {564, 8, 14, 15}, akLeftTop);

    // Sensitivity.
    labSens = Text(this, " Sensitivity ", Qt::AlignHCenter);
    // The sensitivity group keeps its distance to the right edge, so it follows the window's right
    // side on a resize.
    a.Add(labSens, {589, 4, 169, 11}, akRight | akTop);
    labSensDec = Button(this, "-", kMaroon, kRed, kMaroon);
    a.Add(labSensDec, {589, 16, 12, 12}, akRight | akTop);
    for (int i = 0; i < 11; ++i) {
        // Buttons step 12 pixels from 603; button 10 starts at 723.
        labSensBtn[i] = Button(this, kSensCaption[i], kBlack, kRed, kMaroon);
        a.Add(labSensBtn[i], {603 + 12 * i, 16, 11, 12}, akRight | akTop);
    }
    labSensInc = Button(this, "+", kMaroon, kRed, kMaroon);
    a.Add(labSensInc, {746, 16, 12, 12}, akRight | akTop);

    shpFullScreen = Shape(this, TShape::stRectangle, kRed, kMaroon);
    shpFullScreen->SetCornerColor(kRed);
    // The full-screen box sits in the top-right corner, from x 774 to 791.
    a.Add(shpFullScreen, {774, 0, 17, 17}, akRight | akTop);

    // Zoom buttons and chart readout under the chart.
    shpZoomIn = Shape(this, TShape::stRoundRect, kMaroon, kMaroon);
    // Each zoom shape is 2 pixels larger on every side than the label on it (456 against 458, 60
    // wide against 56), giving the label a rounded surround.
    a.Add(shpZoomIn, {456, 467, 60, 18}, akLeft | akBottom);
    labZoomIn = Button(this, "ZOOM IN", kMaroon, kRed, kMaroon);
    a.Add(labZoomIn, {458, 468, 56, 16}, akLeft | akBottom);
    shpZoomOut = Shape(this, TShape::stRoundRect, kMaroon, kMaroon);
    a.Add(shpZoomOut, {568, 467, 64, 18}, akLeft | akBottom);
    labZoomOut = Button(this, "ZOOM OUT", kMaroon, kRed, kMaroon);
    a.Add(labZoomOut, {570, 468, 60, 16}, akLeft | akBottom);
    labRa = Text(this, "RA:");
    a.Add(labRa, {710, 476, 76, 12}, akRight | akBottom);
    labDc = Text(this, "Dc:");
    a.Add(labDc, {710, 488, 76, 12}, akRight | akBottom);
    // The readout stands over the chart on a ground of its own, so the grid
    // and the stars do not run through its text.
    for (QLabel* l : {labRa, labDc}) {
        QPalette pal = l->palette();
        pal.setColor(QPalette::Window, Bgr(TfrmVMIRA::kBlack));
        l->setPalette(pal);
        // Without auto fill the Window colour set here would not be painted behind the text.
        l->setAutoFillBackground(true);
    }

    // Object picture and information.
    labObjName = Text(this, "");
    a.Add(labObjName, {216, 484, 89, 12}, akLeft | akBottom);
    memInfo = new QPlainTextEdit(this);
    memInfo->setLineWrapMode(QPlainTextEdit::NoWrap);
    // Read-only and unwrapped: long lines scroll sideways instead of breaking.
    memInfo->setReadOnly(true);
    {
        QPalette mp = memInfo->palette();
        mp.setColor(QPalette::Base, Qt::black);
        mp.setColor(QPalette::Text, Bgr(kRed));
        mp.setColor(QPalette::WindowText, Bgr(kMaroon)); // the frame
        memInfo->setPalette(mp);
        memInfo->setFrameStyle(QFrame::Box | QFrame::Plain);
        // The memo takes the window's Arial 8 pt instead of the platform's text font.
        memInfo->setFont(font());
        // Called after the palette is set; the bar sizes depend on Px, so they follow the user
        // scale.
        StyleMemoScrollBars();
    }
    // Held to left, right and bottom: the memo widens with the window and keeps its 53-pixel
    // height.
    a.Add(memInfo, {314, 514, 474, 53}, akLeft | akRight | akBottom);

    // The pointer mark: a green ring, placed by ShowPointer.
    shpPointer = Shape(this, TShape::stCircle, 0x00FF00);
    shpPointer->SetPenWidth(2);
    // The ring is not put into the anchor layout; its size is set directly and it stays hidden
    // until ShowPointer places it.
    shpPointer->resize(10, 10);
    shpPointer->hide();

    // Focus markers and the two invisible focus holders.
    auto arrow = [&](TFocusArrow*& f, QRect r, int anchors) {
        f = new TFocusArrow(this);
        f->SetFCol(kRed);
        f->SetFBCol(kRed);
        f->SetDir(3);
        a.Add(f, r, anchors);
        f->hide();
    };
    arrow(fcaAtlas, {300, 8, 10, 10}, akLeftTop);
    arrow(fcaDisp, {208, 346, 10, 10}, akLeftTop);
    arrow(fcaSearch, {0, 345, 10, 10}, akLeftTop);
    arrow(fcaInfo, {302, 516, 10, 10}, akLeft | akBottom);
    fcsAtlas = new TFocusControl(this);
    // The two 1 x 1 holders stand in the top-left corner and take the keyboard for the display and
    // atlas areas.
    a.Add(fcsAtlas, {0, 0, 1, 1}, akLeftTop);
    fcsDisp = new TFocusControl(this);
    a.Add(fcsDisp, {0, 1, 1, 1}, akLeftTop);

    // The frames stay below the buttons that stand on the chart.
    shpAtlas->lower();
    shpHayami->lower();
    shpObjInfo->lower();
    // The ring is raised so it stays above every control created before it.
    shpPointer->raise();

    // The time box stands over the chart's top edge while it is open.
    timeBox = new TEntryBox(this, QStringLiteral("Time"));
    // The time box hands the typed text to TakeTypedTime; the find box lists matches on each edit
    // and takes the chosen row on confirm.
    timeBox->onTake = [this](const QString& text, int) { return TakeTypedTime(text); };
    findBox = new TEntryBox(this, QStringLiteral("Find"));
    findBox->onEdited = [this](const QString& text) { ListFindMatches(text); };
    findBox->onTake = [this](const QString&, int row) { return TakeFindMatch(row); };
}

// Resets captions and colours to the same strings BuildControls used.
void TfrmVMIRA::SetFixedTexts()
{
    setWindowTitle(QString::fromLatin1(kCaption));
    labSet->SetCap("Setting");
    labNavi->SetCap("GoTo");
    for (int i = 0; i < 8; ++i)
        labCNTL[i]->SetCap(sChartSwitches::Caption(i + 1));
    labSens->setText(QStringLiteral(" Sensitivity "));
    labZoomIn->SetCap("ZOOM IN");
    labZoomOut->SetCap("ZOOM OUT");
    labNow->SetCap("NOW");
    labAzi->setText(QStringLiteral("AZI:"));
    labAlt->setText(QStringLiteral("ALT:"));
    labRa->setText(QStringLiteral("RA:"));
    labDc->setText(QStringLiteral("Dc:"));
    for (int i = 0; i < 4; ++i)
        labTab[i]->SetCap(kTabCaption[i]);
    labMemSet->SetCap("Set");
    for (int i = 0; i < 10; ++i)
        labMem[i]->SetCap(std::string(1, static_cast<char>('0' + i)));
    labPrev->SetCap("<");
    labNext->SetCap(">");
    labPrev->SetFontColor(kBlack);
    labNext->SetFontColor(kBlack);
    // The first tab is current; its only category is the planet list.
    for (int i = 0; i < 4; ++i) {
        // Only the first tab is red and, at design size, one pixel taller (14 against 13); its
        // width is scaled from its design bounds while the height goes through Px.
        labTab[i]->SetFontColor(i == 0 ? kRed : kBlack);
        const QRect d = anchors_.DesignBounds(labTab[i]);
        labTab[i]->resize(TAnchorLayout::Scaled(d, anchors_.Scale()).width(), Px(i == 0 ? 14 : 13));
    }
    // The first category slot is captioned and coloured as the planet list; the other slots are
    // left as they are.
    labMenu[0]->SetCap("Planet");
    labMenu[0]->SetFontColor(kRed);
    // The sensitivity buttons are redrawn last, after every caption above is set.
    ShowSensitivity();
}

// The memo's scroll bars in the window's red on black, not in the desktop's
// light colours, as wide as the user scale makes them.
void TfrmVMIRA::StyleMemoScrollBars()
{
    // %1 (Px(14)) is the thickness of each bar and of its end buttons, which the matching margins
    // leave room for; %2 (Px(12)) is the shortest handle.
    const QString bar = QString::number(Px(14)), least = QString::number(Px(12));
    memInfo->setStyleSheet(
        QStringLiteral(
            "QScrollBar { background: #000000; border: 1px solid #800000; }"
            "QScrollBar:horizontal { height: %1px; margin: 0 %1px 0 %1px; }"
            "QScrollBar:vertical { width: %1px; margin: %1px 0 %1px 0; }"
            "QScrollBar::handle { background: #400000; border: 1px solid #800000; }"
            "QScrollBar::handle:horizontal { min-width: %2px; }"
            "QScrollBar::handle:vertical { min-height: %2px; }"
            "QScrollBar::add-line, QScrollBar::sub-line { background: #400000;"
            " border: 1px solid #800000; subcontrol-origin: margin; }"
            "QScrollBar::add-line:horizontal { width: %1px; subcontrol-position: right; }"
            "QScrollBar::sub-line:horizontal { width: %1px; subcontrol-position: left; }"
            "QScrollBar::add-line:vertical { height: %1px; subcontrol-position: bottom; }"
            "QScrollBar::sub-line:vertical { height: %1px; subcontrol-position: top; }"
            "QScrollBar::add-page, QScrollBar::sub-page { background: #000000; }"
            "QAbstractScrollArea::corner { background: #000000; }")
            .arg(bar, least));
}
