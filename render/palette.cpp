/*
 * Adds each colour of a 256-entry table that is not yet held, by linear search over the held
 * colours, so repeats within one table are skipped too; hPal is then rebuilt from every held
 * colour.
 */
#include "render/palette.h"

void TPalette::AddColorTable(const plat::Rgbq* table)
{
    if (!table)
        return;
    for (int i = 0; i < 256; ++i) {
        const plat::Rgbq& q = table[i];
        bool held = false;
        for (int k = 0; k < count && !held; ++k)
            held = red[k] == q.red && green[k] == q.green && blue[k] == q.blue;
        // Once 256 colours are held, each further new colour is dropped silently.
        if (held || count >= 256)
            continue;
        red[count] = q.red;
        green[count] = q.green;
        blue[count] = q.blue;
        ++count;
    }
    auto pal = std::make_unique<plat::LogPalette>();
    pal->version = 0x300;
    pal->entries.resize(static_cast<std::size_t>(count));
    for (int k = 0; k < count; ++k)
        pal->entries[static_cast<std::size_t>(k)] = {red[k], green[k], blue[k], 4};
    hPal = std::move(pal);
}
