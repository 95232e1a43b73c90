#pragma once
// The cross cursor shown over the charts and maps, drawn in red: the white
// cross of the system spoils the observer's dark adaptation.
#include <QCursor>

namespace plat {

// A 17 x 17 red cross with a black rim, hot spot in its centre.
QCursor NightCrossCursor();

} // namespace plat
