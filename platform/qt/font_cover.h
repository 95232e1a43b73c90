#pragma once
// Which characters the fonts of this computer can draw. A name in a script
// no installed font covers (Hangul, where only the fonts the program ships
// with are installed) would come out as empty boxes; callers show another
// name for it instead.
#include <QString>
#include <QStringList>

namespace plat {

// True when some installed font has a glyph for every character of `text`
// (Qt falls back to that font); blanks, combining marks and format
// characters such as direction marks need none. Needs the application
// object; the answer for each character is kept. GUI thread only.
bool FontsDraw(const QString& text);

// Tests only: judges with these font families alone (those installed;
// empty: every installed family again) and forgets the answers kept.
void UseFontFamiliesForTest(const QStringList& families);

} // namespace plat
