#include "dialogs/location_editor.h"

#include "platform/constants.h"
#include "controls/framelabel.h"
#include "controls/keyinp.h"
#include "controls/pixeldraw.h"
#include "dialogs/look.h"
#include "dialogs/message_box.h"
#include "platform/qt/night_cursor.h"
#include "platform/qt/vkeys.h"
#include "platform/clock.h"
#include "platform/qt/time_zones.h"
#include "platform/usertext.h"
#include "astro/mjd.h"

#include <QCompleter>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMouseEvent>
#include <QPainter>
#include <QValidator>

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>

namespace {

constexpr double kPerMinute = 1.0 / 60; // 0.016666666666666667
constexpr int kNameBytes = 79; // the system file's name field, less its NUL
constexpr int kMapW = 385, kMapH = 221;
// The map's top, below the city search.
constexpr int kMapTop = 162;
constexpr std::size_t kCitiesListed = 30;
// The whole longitude and latitude, degrees and minutes together.
constexpr double kMaxLongitude = 180, kMaxLatitude = 90;

using ui::Px;

// The name field takes a text only while its stored bytes (Shift-JIS where
// it can, else UTF-8) fit the system file's field, so a name is never cut
// when it is stored; the field's own limit of characters still applies.
class TStoredNameValidator : public QValidator {
public:
    using QValidator::QValidator;
    State validate(QString& input, int&) const override
    {
        return NameFits(input.toStdString()) ? Acceptable : Invalid;
    }
    static bool NameFits(const std::string& utf8)
    {
        return plat::UserTextFromUtf8(utf8, std::string::npos).size() <= kNameBytes;
    }
};

// The map image: paints the editor's picture, hands presses to the editor.
class TMapImage : public QWidget {
public:
    TMapImage(const QImage& image, std::function<void(Qt::MouseButton, int, int)> press, QWidget* parent)
        : QWidget(parent), image_(image), press_(std::move(press))
    {
        setCursor(plat::NightCrossCursor()); // red: a white cross spoils dark adaptation
        // The map is drawn at its design size and shown at the user
        // scale; presses are handed on in map pixels.
        setFixedSize(Px(kMapW), Px(kMapH));
        setAttribute(Qt::WA_OpaquePaintEvent);
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter p(this);
        p.drawImage(rect(), image_);
    }
    void mousePressEvent(QMouseEvent* e) override
    {
        e->accept();
        const QPoint pt = e->position().toPoint();
        press_(e->button(), pt.x() * kMapW / width(), pt.y() * kMapH / height());
    }

private:
    const QImage& image_;
    std::function<void(Qt::MouseButton, int, int)> press_;
};

// "0.00"-style text of a value with a fixed number of decimals; a value
// that shows as zero carries no sign.
std::string Fixed(double v, int decimals)
{
    char buf[64];
    const auto r = std::to_chars(buf, buf + sizeof buf, v, std::chars_format::fixed, decimals);
    if (r.ec != std::errc())
        return "0";
    std::string s(buf, r.ptr);
    if (s[0] == '-' && s.find_first_of("123456789") == std::string::npos)
        s.erase(0, 1);
    return s;
}

// The general decimal text of a value: no trailing zeros (30, 12.5).
std::string General(double v)
{
    char buf[64];
    const auto r = std::to_chars(buf, buf + sizeof buf, v == 0 ? 0.0 : v);
    return r.ec == std::errc() ? std::string(buf, r.ptr) : std::string("0");
}

// A red label at the design place (x, y).
QLabel* MakeLabel(QWidget* parent, const QString& text, int points, int x, int y)
{
    auto* l = new QLabel(text, parent);
    l->setFont(look::Arial(points));
    QPalette pal = l->palette();
    pal.setColor(QPalette::WindowText, pxd::Col(look::kRed));
    l->setPalette(pal);
    l->move(Px(x), Px(y));
    l->adjustSize();
    return l;
}

struct FieldSpec {
    TKeyInp* TfrmLocation::*field;
    int length, decimal;
    double min, max;
    bool minus, plus, topZero;
    int x, y;
};

} // namespace

TfrmLocation::TfrmLocation(TfrmVmMes* mes, QWidget* parent)
    : QDialog(parent), mes_(mes), mapImage_(kMapW, kMapH, QImage::Format_RGB32)
{
    setModal(true);
    look::PaintRedOnBlack(*this);
    mapImage_.fill(Qt::black);
    BuildControls();
}

TfrmLocation::~TfrmLocation() = default;

void TfrmLocation::BuildControls()
{
    builtPercent_ = ui::Percent();
    const int lx = 8;
    MakeLabel(this, QStringLiteral("Location Name"), 10, lx, 8);
    edtName = new QLineEdit(this);
    edtName->setMaxLength(50);
    edtName->setValidator(new TStoredNameValidator(edtName));
    look::StyleLineEdit(*edtName, look::Arial(10));
    edtName->setGeometry(Px(QRect(lx, 28, kMapW, 22)));
    // The palette of the dialog's fields, for the zone and city fields, the
    // list of cities and the completion; empty fields say what they take.
    QPalette pal = edtName->palette();
    pal.setColor(QPalette::Window, Qt::black);
    pal.setColor(QPalette::WindowText, pxd::Col(look::kRed));
    pal.setColor(QPalette::PlaceholderText, pxd::Col(look::kMaroon));
    edtName->installEventFilter(this);

    // The zone of the place, completed from the zones the system knows.
    MakeLabel(this, QStringLiteral("Zone"), 10, lx, 110);
    edtZone = new QLineEdit(this);
    edtZone->setMaxLength(64);
    look::StyleLineEdit(*edtZone, look::Arial(10));
    edtZone->setGeometry(Px(QRect(lx + 44, 108, 176, 20)));
    edtZone->setPalette(pal);
    edtZone->setPlaceholderText(QStringLiteral("none: the offsets as typed"));
    auto* completer = new QCompleter(plat::ZoneIdsForCompletion(), edtZone);
    completer->setCaseSensitivity(Qt::CaseInsensitive);
    completer->setFilterMode(Qt::MatchContains);
    completer->popup()->setPalette(pal);
    completer->popup()->setFont(look::Arial(9));
    edtZone->setCompleter(completer);
    connect(edtZone, &QLineEdit::textChanged, this, [this] { ApplyZone(); });
    edtZone->installEventFilter(this);

    // The city search above the map; its results show over the map.
    MakeLabel(this, QStringLiteral("Find city"), 10, lx, 136);
    edtCity = new QLineEdit(this);
    edtCity->setMaxLength(100);
    look::StyleLineEdit(*edtCity, look::Arial(10));
    edtCity->setGeometry(Px(QRect(lx + 72, 134, kMapW - 72, 22)));
    edtCity->setPalette(pal);
    edtCity->setPlaceholderText(QStringLiteral("type a city's name"));
    connect(edtCity, &QLineEdit::textEdited, this, [this](const QString& t) { FindCity(t); });
    edtCity->installEventFilter(this);

    MakeLabel(this, QStringLiteral("Longitude(E)"), 10, lx, 60);
    MakeLabel(this, QStringLiteral("Latitude(N)"), 10, lx, 84);
    MakeLabel(this, QString(QChar(0xB0)), 10, 148, 60);
    MakeLabel(this, QString(QChar(0xB0)), 10, 148, 84);
    MakeLabel(this, QStringLiteral("'"), 10, 214, 60);
    MakeLabel(this, QStringLiteral("'"), 10, 214, 84);
    MakeLabel(this, QStringLiteral("SeaLevel"), 10, 232, 60);
    MakeLabel(this, QStringLiteral("m"), 10, 378, 60);
    MakeLabel(this, QStringLiteral("TimeZone"), 10, 232, 84);
    MakeLabel(this, QStringLiteral("SummerTime"), 8, 232, 110);

    // The zone field holds "+14.00": real zones reach +14 and some are
    // quarter hours (Nepal +5:45, Chatham +12:45).
    const FieldSpec specs[] = {
        {&TfrmLocation::kinLngD, 4, 0, -kMaxLongitude, kMaxLongitude, true, true, false, 100, 60},
        {&TfrmLocation::kinLngM, 5, 2, 0, 59.99, false, false, true, 160, 60},
        {&TfrmLocation::kinLatD, 4, 0, -kMaxLatitude, kMaxLatitude, true, true, false, 100, 84},
        {&TfrmLocation::kinLatM, 5, 2, 0, 59.99, false, false, true, 160, 84},
        {&TfrmLocation::kinSLevel, 5, 0, -1000, 8848, true, false, false, 320, 60},
        {&TfrmLocation::kinDiffUT, 6, 2, -12, 14, true, true, false, 320, 84},
        {&TfrmLocation::kinSummer, 1, 0, 0, 3, false, false, false, 320, 108},
    };
    const QFont fieldFont = look::Arial(10);
    const int digit = QFontMetrics(fieldFont).horizontalAdvance(QLatin1Char('0'));
    for (const FieldSpec& s : specs) {
        auto* k = new TKeyInp(this);
        this->*s.field = k;
        k->setFont(fieldFont);
        k->SetKeta(s.length);
        k->SetSho(s.decimal);
        k->SetMin(s.min);
        k->SetMax(s.max);
        k->SetMn(s.minus);
        k->SetPs(s.plus);
        k->SetTZ(s.topZero);
        k->SetZ(true);
        k->SetAS(true);
        k->SetCB(look::kBlack);
        k->SetCIB(look::kMaroon);
        k->SetCIT(look::kRed);
        k->SetFontColor(look::kRed);
        k->setGeometry(Px(s.x), Px(s.y), digit * (s.length + 1) + Px(4),
                       QFontMetrics(fieldFont).height() + Px(2));
        k->OnKeyDown = [this, k](QWidget*, int& key, Qt::KeyboardModifiers) { FieldKeyDown(k, key); };
    }
    setTabOrder(edtName, kinLngD);
    setTabOrder(kinLngD, kinLngM);
    setTabOrder(kinLngM, kinLatD);
    setTabOrder(kinLatD, kinLatM);
    setTabOrder(kinLatM, kinSLevel);
    setTabOrder(kinSLevel, kinDiffUT);
    setTabOrder(kinDiffUT, kinSummer);

    imgMap = new TMapImage(mapImage_, [this](Qt::MouseButton b, int x, int y) { imgMapMouseDown(b, x, y); },
                           this);
    imgMap->move(Px(lx), Px(kMapTop));

    lstCity = new QListWidget(this);
    lstCity->setFont(look::Arial(9));
    lstCity->setPalette(pal);
    lstCity->setGeometry(Px(QRect(lx, kMapTop, kMapW, kMapH * 2 / 3)));
    lstCity->hide();
    connect(lstCity, &QListWidget::itemActivated, this,
            [this](QListWidgetItem* item) { ChooseCity(lstCity->row(item)); });
    connect(lstCity, &QListWidget::itemClicked, this,
            [this](QListWidgetItem* item) { ChooseCity(lstCity->row(item)); });
    labCityNone = MakeLabel(this, QStringLiteral("no city found \u2014 type the place by hand"), 10, lx + 4,
                            kMapTop + 4);
    labCityNone->setAutoFillBackground(true);
    labCityNone->hide();

    const QFont bf = look::Arial(8);
    auto button = [&](TFrameLabel*& b, const char* caption, int x, int w) {
        b = new TFrameLabel(this);
        look::StyleButton(*b, caption, bf, Px(w), Px(20));
        b->move(Px(x), Px(kMapTop + kMapH + 8));
    };
    button(flbZoomIn, "ZOOM IN", lx, 70);
    button(flbZoomOut, "ZOOM OUT", lx + 78, 70);
    button(flbOk, "OK", lx + kMapW - 148, 70);
    button(flbCancel, "Cancel", lx + kMapW - 70, 70);
    flbZoomIn->OnMouseDown = [this](QWidget*, Qt::MouseButton, Qt::KeyboardModifiers, int, int) {
        map_.ZoomIn();
        DrawMap();
    };
    flbZoomOut->OnMouseDown = [this](QWidget*, Qt::MouseButton, Qt::KeyboardModifiers, int, int) {
        map_.ZoomOut();
        DrawMap();
    };
    flbOk->OnMouseDown = [this](QWidget*, Qt::MouseButton, Qt::KeyboardModifiers, int, int) {
        flbOkMouseDown();
    };
    flbCancel->OnMouseDown = [this](QWidget*, Qt::MouseButton, Qt::KeyboardModifiers, int, int) {
        flbCancelMouseDown();
    };
    setFixedSize(Px(QSize(lx + kMapW + 8, kMapTop + kMapH + 8 + 20 + 8)));
}

// ---------------------------------------------------------------- opening

void TfrmLocation::showEvent(QShowEvent* e)
{
    // Made at another user scale: made anew at this one (the showing fills
    // the fields).
    if (builtPercent_ != ui::Percent()) {
        look::DeleteChildWidgets(*this);
        BuildControls();
    }
    FormShow();
    QDialog::showEvent(e);
}

void TfrmLocation::FormShow()
{
    confirmed = false;
    // A field that held the focus when the dialog last closed is no longer
    // being edited: only the focused field shows the editing colours.
    for (TKeyInp* k : {kinLngD, kinLngM, kinLatD, kinLatM, kinSLevel, kinDiffUT, kinSummer})
        k->EndEdit();
    if (editMode == 1) {
        setWindowTitle(QStringLiteral("Location(Add)"));
        edtName->clear();
        kinLngD->SetTx("+0");
        kinLngM->SetTx("06.00");
        kinLatD->SetTx("+52");
        kinLatM->SetTx("13.00");
        kinSLevel->SetTx("30");
        kinDiffUT->SetTx("+0.00");
        kinSummer->SetTx("0");
        longitude = 0.0017453292519943279;
        latitude = 0.9113528159273465;
        seaLevel = 30;
        timeZone = 0;
        summer = 0;
    } else if (editMode == 2) {
        setWindowTitle(QStringLiteral("Location(Edit)"));
        edtName->setText(QString::fromStdString(plat::UserTextToUtf8(locName)));
        SetAngleFields(longitude, kinLngD, kinLngM);
        SetAngleFields(latitude, kinLatD, kinLatM);
        kinSLevel->SetTx(General(seaLevel));
        // Two decimals, so that a zone such as +5.75 survives an edit of
        // the name alone.
        kinDiffUT->SetTx((timeZone < 0 ? "" : "+") + Fixed(timeZone, 2));
        kinSummer->SetTx(Fixed(summer, 0));
    }
    if (editMode == 1 || editMode == 2)
        edtZone->setText(editMode == 2 ? QString::fromStdString(zoneName) : QString());
    ApplyZone();
    edtCity->clear();
    found_.clear();
    lstCity->hide();
    labCityNone->hide();
    map_.scale = locmap::kStartScale;
    map_.CenterOn(longitude, latitude);
    edtName->setFocus(Qt::OtherFocusReason);
    DrawMap();
}

// ---------------------------------------------------------------- cities and zones

void TfrmLocation::FindCity(const QString& text)
{
    found_ = text.trimmed().isEmpty() ? std::vector<plat::sCity>()
                                      : plat::FindCities(text.toStdString(), kCitiesListed);
    lstCity->clear();
    for (const plat::sCity& c : found_) {
        QString row = QString::fromStdString(c.name);
        if (!c.region.empty())
            row += QStringLiteral(", ") + QString::fromStdString(c.region);
        row += QStringLiteral(", ") + QString::fromStdString(c.country);
        if (!c.zone.empty())
            row += QStringLiteral("  (") + QString::fromStdString(c.zone) + QStringLiteral(")");
        lstCity->addItem(row);
    }
    lstCity->setVisible(!found_.empty());
    if (!found_.empty()) {
        lstCity->setCurrentRow(0);
        lstCity->raise();
    }
    labCityNone->setVisible(found_.empty() && !text.trimmed().isEmpty());
    labCityNone->raise();
}

void TfrmLocation::ChooseCity(int row)
{
    if (row < 0 || static_cast<std::size_t>(row) >= found_.size())
        return;
    const plat::sCity c = found_[static_cast<std::size_t>(row)];
    // The name in the user's language is the name stored, cut to what the
    // system file's field holds.
    const std::string stored = plat::UserTextFromUtf8(c.name, kNameBytes);
    edtName->setText(QString::fromStdString(plat::UserTextToUtf8(stored)).left(edtName->maxLength()));
    const double lng = c.longitude * kDegShort, lat = c.latitude * kDegShort;
    SetAngleFields(lng, kinLngD, kinLngM);
    SetAngleFields(lat, kinLatD, kinLatM);
    edtZone->setText(QString::fromStdString(c.zone));
    ApplyZone();
    lstCity->hide();
    labCityNone->hide();
    map_.CenterOn(lng, lat);
    DrawMap();
    edtName->setFocus(Qt::OtherFocusReason);
}

bool TfrmLocation::ApplyZone()
{
    const QString typed = edtZone->text().trimmed();
    // Without the zone database no name can be checked: a zone name is kept
    // as it stands for the day the database is back, and the place uses its
    // fixed offsets meanwhile.
    if (!plat::ZoneDatabasePresent()) {
        kinDiffUT->setEnabled(true);
        kinSummer->setEnabled(true);
        return true;
    }
    const QString known = plat::KnownZoneId(typed);
    const bool locked = !known.isEmpty();
    if (locked) {
        double now = nowMjd ? nowMjd() : -1;
        if (now < 0) {
            const plat::UtcTime t = plat::NowUtc();
            now = TMjd::JULIAN(t.year, t.month, t.day + t.hour / 24.0 + (t.minute + t.second / 60.0) / 1440.0,
                               0, 0);
        }
        if (const auto o = plat::ZoneOffsetsAt(known, now)) {
            kinDiffUT->SetTx((o->zone < 0 ? "" : "+") + Fixed(o->zone, 2));
            kinSummer->SetTx(Fixed(o->summer, 0));
        }
    }
    kinDiffUT->setEnabled(!locked);
    kinSummer->setEnabled(!locked);
    return locked || typed.isEmpty();
}

void TfrmLocation::SetAngleFields(double rad, TKeyInp* deg, TKeyInp* min)
{
    const auto [d, m] = locmap::AngleFields(rad);
    deg->SetTx(d);
    min->SetTx(m);
}

void TfrmLocation::DrawMap()
{
    map_.Draw(mapImage_);
    imgMap->update();
}

// ---------------------------------------------------------------- map

void TfrmLocation::imgMapMouseDown(Qt::MouseButton button, int x, int y)
{
    if (button == Qt::LeftButton) {
        map_.Pan(x, y, kMapW, kMapH);
    } else if (button == Qt::RightButton) {
        // The values are taken from the fields only when "OK" is pressed.
        const auto [lng, lat] = map_.Pick(x, y, kMapW, kMapH);
        SetAngleFields(lng, kinLngD, kinLngM);
        SetAngleFields(lat, kinLatD, kinLatM);
    }
    DrawMap();
}

// ---------------------------------------------------------------- OK, Cancel

double TfrmLocation::AngleFromFields(const TKeyInp* deg, const TKeyInp* min) const
{
    // "-0" with 30 minutes is -0 degrees 30 minutes: the sign is the text's.
    const double d = std::trunc(deg->GetValue()) * kDegShort;
    const double m = min->GetValue() * kPerMinute * kDegShort;
    return deg->GetTx().find('-') != std::string::npos ? d - m : d + m;
}

void TfrmLocation::HoldWhole(TKeyInp* deg, TKeyInp* min, double limit)
{
    // At the limit itself the minutes can only be zero: +180 with 59.99
    // would lie beyond it.
    if (std::fabs(std::trunc(deg->GetValue())) >= limit && min->GetValue() > 0)
        min->SetTx("00.00");
}

void TfrmLocation::HoldAngles()
{
    HoldWhole(kinLngD, kinLngM, kMaxLongitude);
    HoldWhole(kinLatD, kinLatM, kMaxLatitude);
}

void TfrmLocation::flbOkMouseDown()
{
    // A field left unfinished ("-", or empty after Backspace) is committed
    // first, so every field holds a number within its limits.
    for (TKeyInp* k : {kinLngD, kinLngM, kinLatD, kinLatM, kinSLevel, kinDiffUT, kinSummer})
        k->Finish();
    HoldAngles();
    // A place needs a name: a blank row in the list could not be told apart.
    if (edtName->text().trimmed().isEmpty()) {
        if (mes_)
            mes_->Show(QStringLiteral("Enter a Location Name"), TfrmVmMes::kOk);
        edtName->setFocus(Qt::OtherFocusReason);
        return;
    }
    if (!ApplyZone()) {
        if (mes_)
            mes_->Show(QStringLiteral("Unknown Time Zone"), TfrmVmMes::kOk);
        edtZone->setFocus(Qt::OtherFocusReason);
        return;
    }
    zoneName = (plat::ZoneDatabasePresent() ? plat::KnownZoneId(edtZone->text())
                                            : edtZone->text().trimmed())
                   .toStdString();
    locName = plat::UserTextFromUtf8(edtName->text().toStdString(), kNameBytes);
    longitude = AngleFromFields(kinLngD, kinLngM);
    latitude = AngleFromFields(kinLatD, kinLatM);
    seaLevel = kinSLevel->GetValue();
    timeZone = kinDiffUT->GetValue();
    summer = kinSummer->GetValue();
    confirmed = true;
    accept();
}

void TfrmLocation::flbCancelMouseDown()
{
    if (mes_ && mes_->Show(QStringLiteral("Cancel ?"), TfrmVmMes::kYesNo) != TfrmVmMes::mrYes)
        return;
    confirmed = false;
    reject();
}

// ---------------------------------------------------------------- keys

QWidget* TfrmLocation::NextField(QWidget* w) const
{
    const std::array<QWidget*, 8> order{edtName, kinLngD, kinLngM, kinLatD, kinLatM, kinSLevel, kinDiffUT,
                                        kinSummer};
    for (std::size_t i = 0; i < order.size(); ++i)
        if (order[i] == w) {
            // Fields locked by a zone are passed over.
            for (std::size_t j = 1; j <= order.size(); ++j)
                if (QWidget* next = order[(i + j) % order.size()]; next->isEnabled())
                    return next;
        }
    return edtName;
}

QWidget* TfrmLocation::PreviousField(QWidget* w) const
{
    const std::array<QWidget*, 8> order{edtName, kinLngD, kinLngM, kinLatD, kinLatM, kinSLevel, kinDiffUT,
                                        kinSummer};
    for (std::size_t i = 1; i < order.size(); ++i)
        if (order[i] == w) {
            for (std::size_t j = i; j-- > 0;)
                if (order[j]->isEnabled())
                    return order[j];
        }
    return w;
}

void TfrmLocation::FieldKeyDown(TKeyInp* field, int& key)
{
    if (key == vk::Return || key == vk::Right) {
        field->Finish();
        HoldAngles();
        NextField(field)->setFocus(Qt::TabFocusReason);
    } else if (key == vk::Left) {
        field->Finish();
        HoldAngles();
        PreviousField(field)->setFocus(Qt::BacktabFocusReason);
    } else if (key == vk::Escape) {
        field->Cancel();
    }
}

bool TfrmLocation::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == edtCity && event->type() == QEvent::KeyPress) {
        const auto* k = static_cast<QKeyEvent*>(event);
        if (k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter) {
            ChooseCity(lstCity->isVisible() ? std::max(lstCity->currentRow(), 0) : -1);
            return true;
        }
        if ((k->key() == Qt::Key_Down || k->key() == Qt::Key_Up) && lstCity->isVisible()) {
            const int step = k->key() == Qt::Key_Down ? 1 : -1;
            lstCity->setCurrentRow(std::clamp(lstCity->currentRow() + step, 0, lstCity->count() - 1));
            return true;
        }
        if (k->key() == Qt::Key_Escape) {
            lstCity->hide();
            labCityNone->hide();
            return true; // the dialog stays open
        }
    }
    if (watched == edtZone && event->type() == QEvent::KeyPress) {
        const auto* k = static_cast<QKeyEvent*>(event);
        if (k->key() == Qt::Key_Escape)
            return true;
    }
    if (watched == edtName && event->type() == QEvent::KeyPress) {
        const auto* k = static_cast<QKeyEvent*>(event);
        if (k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter) {
            kinLngD->setFocus(Qt::TabFocusReason);
            return true;
        }
        if (k->key() == Qt::Key_Escape)
            return true; // the focus stays in the name
    }
    return QDialog::eventFilter(watched, event);
}
