/*
 * Builds and runs the navigation dialog. FormCreate lays out the narrow reading view and the wider
 * reference-star panel, and ShowNavi rebuilds them when the user scale has changed, centres the
 * dialog and runs it through look::ExecFor. While the dialog is shown, FormShow resets the three
 * entry fields and starts the timer, and each tick takes the clock's MJD and recomputes the
 * readings through Reading and the circles functions; hiding stops the timer. The parallel arrays,
 * indexed 1..stdCount, hold each reference star's apparent position, typed circle readings, moment
 * and name, and Add and Delete keep them in step with the grid rows. Add, Delete and Close end the
 * showing with accept, while Cancel only narrows the dialog.
 */
#include "dialogs/navigation.h"

#include "astro/location.h"
#include "astro/mjd.h"
#include "controls/framelabel.h"
#include "controls/keyinp.h"
#include "controls/pixeldraw.h"
#include "controls/selgrid.h"
#include "dialogs/look.h"
#include "dialogs/message_box.h"
#include "platform/qt/vkeys.h"
#include "platform/textconv.h"

#include <QGuiApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QPainter>
#include <QScreen>
#include <QTimer>

#include <algorithm>
#include <vector>

namespace {

// Milliseconds between two recomputations of the readings while the dialog is shown, that is 20
// seconds.
constexpr int kRefreshMs = 20000;
constexpr int kPanelX = 280;
// The panel fills the wide width to the right of the narrow part: 490 - 280 - 1 = 209 design
// pixels, leaving one pixel at the right edge.
constexpr int kPanelW = TfrmVadeli::kWide - kPanelX - 1;
constexpr int kRowHeight = 14;

using ui::Px;
// Degrees-to-radians factor; the typed circle readings are stored in radians with it.
constexpr double kDegRad = 0.017453292519943278;

// Passes the bytes through plat::Cp1252ToUtf8 before building the QString, so every std::string
// shown in a label goes through this one conversion.
QString Text(const std::string& bytes)
{
    return QString::fromStdString(plat::Cp1252ToUtf8(bytes));
}

// Strips leading and trailing spaces only, not tabs; an empty or all-space string gives "".
// Example: "  Vega " gives b = 2 and a last non-space at 5, so substr(2, 4) is "Vega".
std::string Trim(const std::string& s)
{
    const auto b = s.find_first_not_of(' ');
    if (b == std::string::npos)
        return "";
    return s.substr(b, s.find_last_not_of(' ') - b + 1);
}

} // namespace

TfrmVadeli::TfrmVadeli(TfrmVmMes* mes, QWidget* parent) : QDialog(parent), mes_(mes)
{
    setModal(true);
    setWindowFlag(Qt::FramelessWindowHint);
    look::PaintRedOnBlack(*this);
    deg.SetLng(1);
    stdCount = 0;
    // The timer is made here and not in FormCreate, so a rebuild through FormCreate does not add a
    // second timer or a second connection.
    timVadeli = new QTimer(this);
    timVadeli->setInterval(kRefreshMs);
    connect(timVadeli, &QTimer::timeout, this, [this] { timVadeliTimer(); });
    FormCreate();
}

TfrmVadeli::~TfrmVadeli() = default;

void TfrmVadeli::FormCreate()
{
    // Records the scale the controls are made at; ShowNavi compares it with the current one to
    // decide on a rebuild.
    builtPercent_ = ui::Percent();
    const QFont f9 = look::Arial(9);
    flbTitle = new TFrameLabel(this);
    // The title is kNarrow - 8 wide and placed at x = 4, which leaves 4 design pixels free on each
    // side.
    look::StyleButton(*flbTitle, "VADELI - Semi Auto Navigation", f9, Px(kNarrow - 8), Px(18));
    flbTitle->SetAlignment(TFrameLabel::taLeftJustify);
    flbTitle->SetML(Px(5));
    flbTitle->SetMR(Px(5));
    flbTitle->SetMT(Px(1));
    flbTitle->SetMB(Px(1));
    flbTitle->move(Px(4), Px(4));

    labObjName = look::RedText(this, QString(), look::Arial(12), Px(8), Px(26));
    labObjName->setFixedWidth(Px(kNarrow - 16));
    look::RedText(this, QStringLiteral("Setting Circles Coordinates"), f9, Px(8), Px(46));
    look::RedText(this, QStringLiteral("R.A"), look::Arial(14), Px(8), Px(76));
    look::RedText(this, QStringLiteral("Dc"), look::Arial(14), Px(8), Px(124));
    labRaV = look::RedText(this, QString(), look::Arial(30), Px(52), Px(60));
    labDcV = look::RedText(this, QString(), look::Arial(30), Px(52), Px(108));
    for (QLabel* l : {labRaV, labDcV})
        l->setFixedWidth(Px(kNarrow - 60));
    // Shows circles::ModeText(stdCount), which FormShow refreshes on each showing.
    labCap6 = look::RedText(this, QString(), f9, Px(8), Px(162));
    labCap6->setFixedWidth(Px(kNarrow - 16));

    labStandard = look::RedText(this, QStringLiteral("Std Star"), f9, Px(8), Px(190));
    labStandard->setAlignment(Qt::AlignCenter);
    labStandard->setFixedSize(Px(64), Px(20));
    labStandard->setAutoFillBackground(true);
    QPalette pal = labStandard->palette();
    pal.setColor(QPalette::Window, pxd::Col(look::kMaroon));
    labStandard->setPalette(pal);
    labStandard->setCursor(Qt::PointingHandCursor);
    // A QLabel has no click signal, so eventFilter catches presses on this label to open the
    // panel.
    labStandard->installEventFilter(this);

    flbClose = new TFrameLabel(this);
    look::StyleButton(*flbClose, "Close", f9, Px(64), Px(20));
    flbClose->move(Px(kNarrow - 72), Px(190));
    flbClose->OnMouseDown = [this](QWidget*, Qt::MouseButton, Qt::KeyboardModifiers, int, int) {
        flbCloseMouseDown();
    };

    // The reference-star panel, shown at the wide width only.
    pnlStandard = new QWidget(this);
    // Starts at the narrow width and is 216 high, one pixel short of the dialog at both top and
    // bottom.
    pnlStandard->setGeometry(Px(QRect(kPanelX, 1, kPanelW, kHeight - 2)));
    look::RedText(pnlStandard, QStringLiteral("Input setting circles coordinates"), f9, Px(4), Px(6));
    look::RedText(pnlStandard, QStringLiteral("of standard star."), f9, Px(4), Px(20));

    const QFont f20 = look::Arial(20);
    const QFontMetrics fm(f20);
    // Field widths are counted in advances of '0' in the 20-point font, so they follow the font at
    // any scale.
    const int digit = fm.horizontalAdvance(QLatin1Char('0'));
    const int fieldH = fm.height() + 2;
    struct FieldSetup {
        TKeyInp*& field;
        int length, decimal;
        double min, max;
        bool sign;
        int x, y;
        const char* unit;
    };
    // Hours take 2 unsigned digits from 0 to 23, minutes 2 from 0 to 59, and declination 5 signed
    // characters with one decimal from -90 to 90; the minutes field sits 3 digit widths plus
    // Px(22) from the left edge, leaving room for the hours unit label.
    const FieldSetup fields[] = {
        {kinRaHV, 2, 0, 0, 23, false, Px(4), Px(38), "h"},
        {kinRaMV, 2, 0, 0, 59, false, Px(4) + 3 * digit + Px(22), Px(38), "m"},
        {kinDcV, 5, 1, -90, 90, true, Px(4), Px(38) + fieldH + Px(4), nullptr},
    };
    for (const FieldSetup& s : fields) {
        auto* k = new TKeyInp(pnlStandard);
        s.field = k;
        look::StyleEntry(*k, f20);
        k->SetKeta(s.length);
        k->SetSho(s.decimal);
        k->SetMin(s.min);
        k->SetMax(s.max);
        k->SetMn(s.sign);
        k->SetPs(s.sign);
        k->SetTZ(true);
        // One digit width more than the length, plus Px(4); for declination this is 6 digit widths
        // plus Px(4).
        const int w = digit * (s.length + 1) + Px(4);
        k->setGeometry(s.x, s.y, w, fieldH);
        k->OnKeyDown = [this, k](QWidget*, int& key, Qt::KeyboardModifiers) { FieldKeyDown(k, key); };
        QLabel* unit = look::RedText(pnlStandard, QString::fromLatin1(s.unit ? s.unit : ""), f20,
                                     s.x + w + Px(2), s.y);
        // The declination field has no unit text, so its label is kept as labIn3 and gets its text
        // from deg after the loop.
        if (!s.unit)
            labIn3 = unit;
    }
    labIn3->setText(Text(deg.GetMark()));
    // The label was made with empty text, so it is sized again once the mark is set.
    labIn3->adjustSize();
    // Tab moves from hours to minutes to declination, the same order Return uses in FieldKeyDown.
    setTabOrder(kinRaHV, kinRaMV);
    setTabOrder(kinRaMV, kinDcV);

    // The grid starts 2 design pixels below the two field rows and ends 4 pixels above the button
    // row at 190.
    const int gridTop = Px(38) + 2 * (fieldH + Px(4)) + Px(2);
    grdStandard = new TSelGrid(pnlStandard);
    grdStandard->setGeometry(Px(4), gridTop, Px(183), Px(190) - gridTop - Px(4));
    grdStandard->setFont(f9);
    grdStandard->SetRowHei(Px(kRowHeight));
    grdStandard->SetTilEbl(true);
    grdStandard->SetSrtEn(false);
    grdStandard->SetBCol(look::kBlack);
    grdStandard->SetHCol(look::kDarkRed);
    grdStandard->SetGCol(look::kMaroon);
    grdStandard->SetFCol(look::kRed);
    grdStandard->SetTCol(look::kRed);
    grdStandard->SetSCol(look::kMaroon);
    grdStandard->SetVCol(look::kRed);
    grdStandard->SetMaxCol(1);
    grdStandard->SetMaxRow(0);
    grdStandard->Clear();
    // A zero width hides column 0, so only the names in column 1 show, under the header in row 0.
    grdStandard->SetColWidth(0, 0);
    grdStandard->SetColWidth(1, Px(181));
    grdStandard->SetTextA(0, 1, "Standard Stars");

    // Makes one panel button at y = 189 and binds it to the given member function; the three
    // buttons start at x = 4, 68 and 132, each 56 wide.
    auto button = [&](TFrameLabel*& b, const char* caption, int x, void (TfrmVadeli::*act)()) {
        b = new TFrameLabel(pnlStandard);
        look::StyleButton(*b, caption, f9, Px(56), Px(20));
        b->move(Px(x), Px(189));
        b->OnMouseDown = [this, act](QWidget*, Qt::MouseButton, Qt::KeyboardModifiers, int, int) {
            (this->*act)();
        };
    };
    button(flbAdd, "Add", 4, &TfrmVadeli::flbAddMouseDown);
    button(flbDelete, "Delete", 68, &TfrmVadeli::flbDeleteMouseDown);
    button(flbCancel, "Cancel", 132, &TfrmVadeli::flbCancelMouseDown);

    // The standard stars taken so far (a list made anew keeps them).
    grdStandard->SetMaxRow(stdCount);
    // Grid row n is refilled from stdName[n], so row numbers and star indices agree after a
    // rebuild.
    for (int n = 1; n <= stdCount; ++n)
        grdStandard->SetTextA(n, 1, stdName[n]);

    // Each build starts narrow, with the panel hidden.
    SetWidth(kNarrow);
}

// ---------------------------------------------------------------- caller

void TfrmVadeli::SetTarget(double ra, double dec, const std::string& name)
{
    // Only stores the values: FormShow shows tgtName and Reading uses tgtRa and tgtDc.
    tgtRa = ra;
    tgtDc = dec;
    tgtName = name;
}

void TfrmVadeli::ShowNavi()
{
    // Made at another user scale: made anew at this one.
    if (builtPercent_ != ui::Percent()) {
        // The reference stars and the target are data members, so they outlive this rebuild of the
        // controls.
        look::DeleteChildWidgets(*this);
        FormCreate();
    }
    if (const QScreen* s = QGuiApplication::primaryScreen())
        move(s->geometry().center() - Px(QPoint(kWide / 2, kHeight / 2)));
    look::ExecFor(*this);
}

// ---------------------------------------------------------------- readings

circles::sReading TfrmVadeli::Reading() const
{
    // Star n of the list becomes element n - 1; index 0 of the arrays is skipped.
    std::vector<circles::sRefStar> stars;
    for (int n = 1; n <= stdCount; ++n)
        stars.push_back({stdRa[n], stdDc[n], stdCircRa[n], stdCircDc[n], stdMjd[n]});
    // A default TLocation is used when SetLocation has not been called.
    const TLocation fallback;
    // curMjd is the value from SetNow until the first timer tick replaces it with the clock's
    // time.
    return circles::CalcCircles(stars, loc_ ? *loc_ : fallback, tgtRa, tgtDc, curMjd);
}

void TfrmVadeli::CalcCircles()
{
    const circles::sReading r = Reading();
    labRaV->setText(Text(circles::RaText(r)));
    labDcV->setText(Text(circles::DcText(r)));
}

void TfrmVadeli::timVadeliTimer()
{
    // Goes through nowUtc, so a test can supply its own time.
    const plat::UtcTime t = nowUtc();
    TMjd clock;
    clock.SetNow(t.year, t.month, t.day, t.hour, t.minute, t.second, 0, 0);
    curMjd = clock.GetMJD();
    CalcCircles();
}

// ---------------------------------------------------------------- showing

void TfrmVadeli::showEvent(QShowEvent* e)
{
    // FormShow runs before the base showEvent, so the texts and fields are set before the dialog
    // appears.
    FormShow();
    QDialog::showEvent(e);
}

void TfrmVadeli::FormShow()
{
    labCap6->setText(Text(circles::ModeText(stdCount)));
    labObjName->setText(Text(tgtName));
    // Only the field that takes the focus shows the editing colours.
    for (TKeyInp* k : {kinRaHV, kinRaMV, kinDcV})
        k->EndEdit();
    // The fields are reset on every showing, so values typed for an earlier star are not shown
    // again.
    kinRaHV->SetTx("00");
    kinRaMV->SetTx("00");
    kinDcV->SetTx("+00.0");
    CalcCircles();
    // CalcCircles has just run, so the first tick comes 20 seconds after the dialog appears.
    timVadeli->start();
}

void TfrmVadeli::hideEvent(QHideEvent* e)
{
    // Stopping here keeps the readings from being recomputed while the dialog is hidden.
    timVadeli->stop();
    QDialog::hideEvent(e);
}

void TfrmVadeli::keyPressEvent(QKeyEvent* e)
{
    // Only "Add", "Delete" and "Close" end a showing.
    if (e->key() == Qt::Key_Escape) {
        // The key is accepted and not passed on to QDialog, whose Escape handling would reject the
        // dialog.
        e->accept();
        return;
    }
    QDialog::keyPressEvent(e);
}

void TfrmVadeli::paintEvent(QPaintEvent* e)
{
    QDialog::paintEvent(e);
    QPainter p(this);
    // Drawn after the base paint, so the red frame lies over the background.
    pxd::Frame(p, 0, 0, width(), height(), ui::LinePx(), pxd::Col(look::kRed)); // shpFrame
}

bool TfrmVadeli::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == labStandard && event->type() == QEvent::MouseButtonPress) {
        labStandardClick();
        // Returning true consumes the press, so the label does not handle it.
        return true;
    }
    return QDialog::eventFilter(watched, event);
}

void TfrmVadeli::SetWidth(int w)
{
    // The panel is visible only above kNarrow, so SetWidth(kWide) opens it and SetWidth(kNarrow)
    // closes it.
    pnlStandard->setVisible(w > kNarrow);
    setFixedSize(Px(w), Px(kHeight));
    update();
}

void TfrmVadeli::CloseStdPanel()
{
    SetWidth(kNarrow);
}

// ---------------------------------------------------------------- panel

void TfrmVadeli::labStandardClick()
{
    // The moment of opening the panel, when the user reads the circles, is the one stored with the
    // star at Add; it comes from mainMjd if set, otherwise from curMjd.
    stdClickMjd = mainMjd ? mainMjd() : curMjd;
    SetWidth(kWide);
    kinRaHV->setFocus(Qt::OtherFocusReason);
}

void TfrmVadeli::FieldKeyDown(TKeyInp* field, int& key)
{
    if (key == vk::Return) {
        field->Finish();
        // Return finishes the field and moves the focus in a cycle from hours to minutes to
        // declination and back to hours; Escape cancels the field's edit.
        TKeyInp* next = field == kinRaHV ? kinRaMV : field == kinRaMV ? kinDcV : kinRaHV;
        next->setFocus(Qt::TabFocusReason);
    } else if (key == vk::Escape) {
        field->Cancel();
    }
}

int TfrmVadeli::Message(const char* text, int type)
{
    // Without a message box this returns 0, which is not mrYes, so a Delete confirmation fails and
    // nothing is deleted.
    return mes_ ? mes_->Show(QString::fromLatin1(text), type) : 0;
}

void TfrmVadeli::flbAddMouseDown()
{
    // Finish is called on every field, as Return does for one, before their values are read below.
    for (TKeyInp* k : {kinRaHV, kinRaMV, kinDcV})
        k->Finish();

    // Is the target listed already? A clicked point has no name of its own:
    // it counts as listed when a star was taken at its place. The stars
    // hold apparent positions, so the target's is worked out for each
    // star's moment and compared with it.
    const TLocation fallback;
    const TLocation& loc = loc_ ? *loc_ : fallback;
    const bool click = Trim(tgtName) == "ClickPoint";
    int clickRows = 0;
    bool listed = false;
    if (click) {
        // Counts the rows holding "ClickPoint" anywhere in their name; with ClickPoint1 and
        // ClickPoint2 listed, the new point is named ClickPoint3.
        for (int r = 1; r <= grdStandard->GetMaxRow(); ++r)
            if (grdStandard->GetTextA(r, 1).find("ClickPoint") != std::string::npos)
                ++clickRows;
        for (int n = 1; n <= stdCount && !listed; ++n) {
            double ra = 0, dc = 0;
            // The target is placed at each star's stored moment, so it is compared with that
            // star's apparent position at that moment.
            circles::ApparentPosition(loc, stdMjd[n], tgtRa, tgtDc, ra, dc);
            listed = circles::SamePlace(ra, dc, stdRa[n], stdDc[n]);
        }
    } else {
        // A named target counts as listed when its trimmed name equals a row's trimmed text.
        for (int r = 1; r <= grdStandard->GetMaxRow() && !listed; ++r)
            listed = Trim(grdStandard->GetTextA(r, 1)) == Trim(tgtName);
    }
    // A full list and a star listed twice are refused alike: a second
    // reading of one star would leave two stars at one place, and the
    // readings could no longer be worked out.
    if (stdCount >= circles::kMaxStars || listed) {
        Message("Can not add", TfrmVmMes::kOk);
        return;
    }

    // stdCount is raised first, so n is the new row and array index, from 1 to kMaxStars.
    const int n = ++stdCount;
    if (click)
        tgtName = "ClickPoint" + std::to_string(clickRows + 1);
    grdStandard->SetMaxRow(n);
    grdStandard->SetTextA(n, 1, tgtName);
    grdStandard->SetSelRow(n);
    stdName[n] = tgtName;
    stdMjd[n] = stdClickMjd;
    circles::ApparentPosition(loc, stdClickMjd, tgtRa, tgtDc, stdRa[n],
                              stdDc[n]);
    // Hours plus minutes over 60, times 15 degrees per hour, then radians; for example 5 h 30 m
    // gives 5.5 × 15 = 82.5°, about 1.4399 rad.
    stdCircRa[n] = (kinRaHV->GetValue() + kinRaMV->GetValue() / 60) * 15 * kDegRad;
    // Degrees to radians; for example -12.5° gives about -0.2182 rad.
    stdCircDc[n] = kinDcV->GetValue() * kDegRad;

    Message("Added", TfrmVmMes::kOk);
    CloseStdPanel();
    accept();
}

void TfrmVadeli::flbDeleteMouseDown()
{
    if (stdCount == 0)
        return;
    // Confirmation is asked before the selected row is checked, so a row outside 1..stdCount is
    // then passed over without a message.
    if (Message("Delete Ok?", TfrmVmMes::kYesNo) != TfrmVmMes::mrYes)
        return;
    const int r = grdStandard->GetSelRow();
    if (r < 1 || r > stdCount)
        return;
    grdStandard->DeleteRow(r);
    // Entries above r move down one place, so indices 1..stdCount stay matched with the grid rows
    // after DeleteRow; deleting row 2 of 4 moves 3 to 2 and 4 to 3, and stdCount becomes 3.
    for (int n = r; n < stdCount; ++n) {
        stdRa[n] = stdRa[n + 1];
        stdDc[n] = stdDc[n + 1];
        stdCircRa[n] = stdCircRa[n + 1];
        stdCircDc[n] = stdCircDc[n + 1];
        stdMjd[n] = stdMjd[n + 1];
        stdName[n] = stdName[n + 1];
    }
    // Only the name slot is cleared; the numbers left beyond stdCount are never read, because
    // every loop stops at stdCount.
    stdName[stdCount].clear();
    --stdCount;
    Message("Deleted", TfrmVmMes::kOk);
    CloseStdPanel();
    accept();
}

void TfrmVadeli::flbCloseMouseDown()
{
    // The panel is closed before accept, so the next showing opens narrow.
    CloseStdPanel();
    accept();
}

void TfrmVadeli::flbCancelMouseDown()
{
    // Only hides the panel; the dialog stays shown.
    CloseStdPanel();
}
