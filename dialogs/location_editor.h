#pragma once
// TfrmLocation: the modal dialog in which the user adds or edits an
// observing place: its name, longitude and latitude in degrees and minutes,
// height, time zone and summer time. A world coastline map lets the user
// pan, zoom and pick the longitude and latitude with the mouse. A city
// search above the map fills the name, the position and the zone from the
// system's city database; a place may carry a zone of the tz database, and
// while it does the fixed zone and summer-time fields show the zone's
// standard offset and current summer time and cannot be typed.
//
// The caller sets editMode (1 add, 2 edit) and, for editing, the six values;
// shows the dialog modally; and when `confirmed` is true afterwards takes the
// six values back. `locName` holds the stored bytes of the name (Shift-JIS,
// or UTF-8 where Shift-JIS cannot hold it; at most 79 bytes).
#include "dialogs/location_map.h"

#include <QDialog>
#include <QImage>

#include <functional>
#include <string>
#include <vector>

#include "platform/cities.h"

class QLabel;
class QLineEdit;
class QListWidget;
class TFrameLabel;
class TKeyInp;
class TfrmVmMes;

class TfrmLocation : public QDialog {
public:
    explicit TfrmLocation(TfrmVmMes* mes, QWidget* parent = nullptr);
    ~TfrmLocation() override;

    // In and out.
    std::string locName;
    double latitude = 0;  // radians, north positive
    double longitude = 0; // radians, east positive
    double seaLevel = 0;  // metres
    double summer = 0;    // whole hours 0..3
    double timeZone = 0;  // hours, east positive
    std::string zoneName; // IANA zone ("Europe/Zurich"), "" for the fixed offsets
    // Set by the caller.
    int editMode = 1;
    // The present instant (MJD, UT) for the zone's current summer time;
    // the computer clock unless a test sets it.
    std::function<double()> nowMjd;
    // Result: true when "OK" closed this showing.
    bool confirmed = false;

    const locmap::TMapView& MapView() const { return map_; }
    const QImage& MapImage() const { return mapImage_; }

    // Controls, named as in the form, for tests.
    QLineEdit* edtName = nullptr;
    TKeyInp* kinLngD = nullptr;
    TKeyInp* kinLngM = nullptr;
    TKeyInp* kinLatD = nullptr;
    TKeyInp* kinLatM = nullptr;
    TKeyInp* kinSLevel = nullptr;
    TKeyInp* kinDiffUT = nullptr;
    TKeyInp* kinSummer = nullptr;
    QWidget* imgMap = nullptr;
    TFrameLabel* flbZoomIn = nullptr;
    TFrameLabel* flbZoomOut = nullptr;
    TFrameLabel* flbOk = nullptr;
    TFrameLabel* flbCancel = nullptr;
    QLineEdit* edtZone = nullptr;   // IANA zone, with completion
    QLineEdit* edtCity = nullptr;   // "Find city"
    QListWidget* lstCity = nullptr; // the cities found, shown over the map
    QLabel* labCityNone = nullptr;  // "no city found ..."

    // The cities listed for the text in the city field.
    const std::vector<plat::sCity>& CitiesFound() const { return found_; }

    void DrawMap();

protected:
    void showEvent(QShowEvent* e) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void BuildControls();
    void FormShow();
    void imgMapMouseDown(Qt::MouseButton button, int x, int y);
    void flbOkMouseDown();
    void flbCancelMouseDown();
    void FieldKeyDown(TKeyInp* field, int& key);
    static void HoldWhole(TKeyInp* deg, TKeyInp* min, double limit);
    void HoldAngles();
    void SetAngleFields(double rad, TKeyInp* deg, TKeyInp* min);
    double AngleFromFields(const TKeyInp* deg, const TKeyInp* min) const;
    void FindCity(const QString& text);
    void ChooseCity(int row);
    // Applies the zone field: a known zone fills the fixed fields with its
    // offsets now and locks them; false when the text names no zone.
    bool ApplyZone();
    QWidget* NextField(QWidget* w) const;
    QWidget* PreviousField(QWidget* w) const;

    TfrmVmMes* mes_;
    std::vector<plat::sCity> found_;
    locmap::TMapView map_;
    QImage mapImage_;
    int builtPercent_ = 0; // the user scale the controls were made at
};
