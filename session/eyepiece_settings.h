#pragma once
// The observer's eyepiece set kept in "Settings.json" under the key
// "eyepieces":
//   "eyepieces": { "telescopeFocalMm": 1000, "apertureMm": 200,
//                  "eyepieces": [ { "focalMm": 25, "apparentDeg": 52 }, ... ],
//                  "finderFieldDeg": 5, "reflexRingsDeg": [ 0.5, 2, 4 ] }
// Read by the window (its circles and the eyepiece dialog) and by
// "render finder --eyepiece N". Without a stored set, or with one that
// cannot be used, the built-in set (sEyepieceSet::Default) stands.
#include "render/fov_circles.h"

#include <QJsonObject>
#include <QString>

#include <string>

class TSettings;

inline const QString kEyepieceKey = QStringLiteral("eyepieces");
// At most this many eyepieces and reflex rings are kept.
constexpr int kMaxEyepieces = 8;
constexpr int kMaxReflexRings = 6;

QJsonObject EyepieceSetJson(const sEyepieceSet& set);
// The set a JSON object describes; false (and `problem` says why, one line)
// when a value is missing, not a number, or the set cannot be used.
bool EyepieceSetFromJson(const QJsonObject& o, sEyepieceSet& set, std::string& problem);

// The stored set, or the built-in one. `problem` is set when a stored set
// was there but could not be used (it is then left in the file as it was).
sEyepieceSet ReadEyepieceSet(const TSettings& settings, std::string* problem = nullptr);
// Stores the set (only a usable one: false otherwise, nothing written).
bool WriteEyepieceSet(TSettings& settings, const sEyepieceSet& set);
