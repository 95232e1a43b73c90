/*
 * Decides which typed names are time zones and what offsets a zone has at an instant, using the
 * TzNames table of the system's tzdata.zi and Qt's QTimeZone. KnownZoneId is the gate: it turns a
 * name into its zone through TzNames, falling back to Qt's own list of ids. ZoneOffsetsAt builds a
 * QTimeZone only from what KnownZoneId returns. A missing database is reported once per process
 * through gWarnings, which tests can read and reset.
 */
#include "platform/qt/time_zones.h"

#include <QDateTime>
#include <QSet>
#include <QTimeZone>
#include <QtGlobal>
#include <algorithm>
#include <atomic>
#include <cmath>

#include "platform/tz_names.h"

namespace plat {

namespace {

// Stays 0 until the first warning, then 1; the compare-exchange in WarnDatabaseMissing stops it
// from rising further, even across threads.
std::atomic<int> gWarnings{0};

const QSet<QByteArray>& QtZoneIds() {
    static const QSet<QByteArray> ids = [] {
        const QList<QByteArray> list = QTimeZone::availableTimeZoneIds();
        return QSet<QByteArray>(list.begin(), list.end());
    }();
    return ids;
}

void WarnDatabaseMissing() {
    int expected = 0;
    if (gWarnings.compare_exchange_strong(expected, 1))
        qWarning("Time zone database not found (install tzdata): places keep their fixed zone and "
                 "summer-time offsets");
}

} // namespace

sZoneOffsets SplitZoneOffsets(int totalSeconds, int standardSeconds) {
    sZoneOffsets o;
    o.total = totalSeconds / 3600.0;
    const int dst = totalSeconds - standardSeconds;
    // Example: total 7200 with standard 3600 leaves dst 3600, so zone 1 and summer 1. Total 39600
    // with standard 37800 leaves dst 1800, which is not a whole hour, so zone 11 and summer 0.
    if (dst % 3600 == 0 && dst >= 0 && dst <= 3 * 3600) {
        o.zone = standardSeconds / 3600.0;
        o.summer = dst / 3600;
    } else {
        o.zone = o.total;
        o.summer = 0;
    }
    return o;
}

bool ZoneDatabasePresent() { return TzNames::System().Loaded(); }

QString KnownZoneId(const QString& name) {
    const QString t = name.trimmed();
    if (t.isEmpty() || t.size() > 128 || !ZoneDatabasePresent()) return {};
    const QByteArray utf8 = t.toUtf8();
    const std::string canon = TzNames::System().Canonical(std::string_view(utf8.constData(), utf8.size()));
    if (!canon.empty()) return QString::fromStdString(canon);
    if (QtZoneIds().contains(utf8)) return t;
    return {};
}

std::optional<sZoneOffsets> ZoneOffsetsAt(const QString& zoneId, double mjd) {
    if (!ZoneDatabasePresent()) {
        WarnDatabaseMissing();
        return std::nullopt;
    }
    const QString id = KnownZoneId(zoneId);
    if (id.isEmpty()) return std::nullopt;
    if (!std::isfinite(mjd)) return std::nullopt;
    const QTimeZone tz(id.toUtf8());
    if (!tz.isValid()) {
        WarnDatabaseMissing();
        return std::nullopt;
    }
    // Instants beyond some 27,000 years either way are taken at that limit.
    const double days = std::clamp(mjd - 40587.0, -1.0e7, 1.0e7);
    // mjd - 40587 is the number of days since the Unix epoch, because 40587 is that epoch's
    // Modified Julian Date. The clamp keeps the millisecond count well inside the 64-bit range.
    const QDateTime at = QDateTime::fromMSecsSinceEpoch(std::llround(days * 86400000.0), Qt::UTC);
    return SplitZoneOffsets(tz.offsetFromUtc(at), tz.standardTimeOffset(at));
}

QStringList ZoneIdsForCompletion() {
    QStringList out;
    for (const QByteArray& id : QtZoneIds()) out << QString::fromUtf8(id);
    out.sort();
    return out;
}

QString SystemZoneId() { return KnownZoneId(QString::fromUtf8(QTimeZone::systemTimeZoneId())); }

int ZoneDatabaseWarningsForTest() { return gWarnings.load(); }

void UseZoneDatabaseForTest(const std::string& tzdataZi) {
    TzNames::ReloadSystemForTest(tzdataZi);
    gWarnings = 0;
}

} // namespace plat
