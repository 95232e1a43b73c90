// The eyepiece set in Settings.json (see eyepiece_settings.h).
#include "session/eyepiece_settings.h"
#include "session/settings.h"

#include <QJsonArray>

namespace {

// Reads one member that must be a JSON number; on failure `problem` names the key, so the caller
// can stop at the first bad value.
bool Number(const QJsonObject& o, const char* key, double& v, std::string& problem)
{
    const QJsonValue j = o.value(QLatin1String(key));
    if (!j.isDouble()) {
        problem = std::string("the eyepiece set has no number \"") + key + "\"";
        return false;
    }
    v = j.toDouble();
    return true;
}

} // namespace

QJsonObject EyepieceSetJson(const sEyepieceSet& set)
{
    // Writes the same keys EyepieceSetFromJson reads, so a stored set reads back through it.
    QJsonArray eps;
    for (const sEyepiece& e : set.eyepieces)
        eps.append(QJsonObject{{"focalMm", e.focalMm}, {"apparentDeg", e.apparentDeg}});
    QJsonArray rings;
    for (double r : set.reflexRingsDeg)
        rings.append(r);
    return QJsonObject{{"telescopeFocalMm", set.telescopeFocalMm},
                       {"apertureMm", set.apertureMm},
                       {"eyepieces", eps},
                       {"finderFieldDeg", set.finderFieldDeg},
                       {"reflexRingsDeg", rings}};
}

bool EyepieceSetFromJson(const QJsonObject& o, sEyepieceSet& out, std::string& problem)
{
    // The set is filled in a local copy and `out` is assigned only at the end, so a failure at any
    // step leaves the caller's set as it was.
    sEyepieceSet set;
    // The three single numbers are checked first; the first one missing or not a number sets the
    // message and stops.
    if (!Number(o, "telescopeFocalMm", set.telescopeFocalMm, problem)
        || !Number(o, "apertureMm", set.apertureMm, problem)
        || !Number(o, "finderFieldDeg", set.finderFieldDeg, problem))
        return false;
    const QJsonValue eps = o.value(QLatin1String("eyepieces"));
    const QJsonValue rings = o.value(QLatin1String("reflexRingsDeg"));
    // The eyepiece list must be an array of 1 to kMaxEyepieces entries; an empty list is refused.
    if (!eps.isArray() || eps.toArray().isEmpty() || eps.toArray().size() > kMaxEyepieces) {
        problem = "the eyepiece set needs 1 to " + std::to_string(kMaxEyepieces) + " eyepieces";
        return false;
    }
    // The reflex rings may be an empty array but must be present as an array.
    if (!rings.isArray() || rings.toArray().size() > kMaxReflexRings) {
        problem = "the eyepiece set needs a list of at most " + std::to_string(kMaxReflexRings)
                  + " reflex rings";
        return false;
    }
    // The local set starts default-constructed, so its lists are cleared before the stored entries
    // are added.
    set.eyepieces.clear();
    for (const QJsonValue& e : eps.toArray()) {
        sEyepiece ep;
        if (!e.isObject() || !Number(e.toObject(), "focalMm", ep.focalMm, problem)
            || !Number(e.toObject(), "apparentDeg", ep.apparentDeg, problem))
            return false;
        set.eyepieces.push_back(ep);
    }
    set.reflexRingsDeg.clear();
    for (const QJsonValue& r : rings.toArray()) {
        if (!r.isDouble()) {
            problem = "a reflex ring of the eyepiece set is not a number";
            return false;
        }
        set.reflexRingsDeg.push_back(r.toDouble());
    }
    // The set's own Problem() check runs last, after every value has been read; a non-empty answer
    // refuses the set.
    problem = set.Problem();
    if (!problem.empty())
        return false;
    out = set;
    return true;
}

sEyepieceSet ReadEyepieceSet(const TSettings& settings, std::string* problem)
{
    const QJsonValue v = settings.Value(kEyepieceKey);
    // A missing or null key is not a problem: the built-in set is returned and `problem` stays
    // untouched.
    sEyepieceSet set = sEyepieceSet::Default();
    if (v.isUndefined() || v.isNull())
        return set;
    std::string why;
    if (!v.isObject())
        why = "the eyepiece set is not a JSON object";
    else if (EyepieceSetFromJson(v.toObject(), set, why))
        return set;
    // The message is given only when the caller asked for it; the settings are not rewritten, so
    // the unusable stored set stays in the file.
    if (problem)
        *problem = "Settings.json: " + why + "; the built-in set is used";
    return sEyepieceSet::Default();
}

bool WriteEyepieceSet(TSettings& settings, const sEyepieceSet& set)
{
    // The same count and Problem() limits the reader checks; a set failing them is not written and
    // false is returned.
    if (!set.Problem().empty() || set.eyepieces.empty()
        || set.eyepieces.size() > static_cast<std::size_t>(kMaxEyepieces)
        || set.reflexRingsDeg.size() > static_cast<std::size_t>(kMaxReflexRings))
        return false;
    return settings.SetValue(kEyepieceKey, EyepieceSetJson(set));
}
