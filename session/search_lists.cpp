// The search panel's lists, built from the catalogues.
#include "session/search_lists.h"

#include "platform/constants.h"
#include "astro/location.h"
#include "astro/mjd.h"
#include "catalog/constellation.h"
#include "catalog/nebula.h"
#include "catalog/star.h"
#include "ephem/bodyset.h"
#include "platform/textconv.h"
#include "platform/usertext.h"

#include <algorithm>
#include <cstring>

namespace {

constexpr const char* kCategories[4][9] = {
    {"Planet", "", "", "", "", "", "", "", ""},
    {"M", "NGC   0-", "NGC1000-", "NGC2000-", "NGC3000-", "NGC4000-", "NGC5000-", "NGC6000-",
     "NGC7000-"},
    {"IC   0-", "IC1000-", "IC2000-", "IC3000-", "IC4000-", "IC5000-", "Name", "", ""},
    {"Constellation", "Star", "Option", "", "", "", "", "", ""},
};

constexpr const char* kBodyRows[14] = {"Sun",     "Mercury", "Venus",  "Moon", "Mars",
                                       "Jupiter", "Saturn",  "Uranus", "Neptune", "Pluto",
                                       "Io",      "Europa",  "Ganymede", "Callisto"};
// Identity index of each body row.
constexpr int kBodyIndex[14] = {8, 0, 1, 9, 2, 3, 4, 5, 6, 7, 11, 12, 13, 14};

void Columns(sSearchList& l, int cols, std::initializer_list<int> widths,
             std::initializer_list<const char*> titles)
{
    l.cols = cols;
    std::copy(widths.begin(), widths.end(), l.width);
    int i = 0;
    for (const char* t : titles)
        l.title[i++] = t;
}

void Bodies(sSearchList& l)
{
    Columns(l, 1, {181}, {"Planet,Satellite"});
    for (int i = 0; i < 14; ++i)
        l.rows.push_back({{kBodyRows[i], "", ""}, i});
}

void Messier(const TNebula& neb, sSearchList& l)
{
    Columns(l, 3, {30, 30, 121}, {"No.", "Type", "Name"});
    l.centreCol2 = true;
    for (int n = 1; n <= 110; ++n) {
        const int rec = MessierRecord(neb, n);
        sSearchRow r;
        r.text[0] = "M" + std::to_string(n);
        r.text[1] = NebulaTypeText(rec >= 0 ? neb.Record(rec).type : 0);
        r.text[2] = rec >= 0 ? neb.GetName(rec, 1) : "";
        r.tag = n;
        l.rows.push_back(std::move(r));
    }
}

// Deep-sky records whose stored number lies in [lo, hi).
void Numbers(const TNebula& neb, int lo, int hi, bool withMessier, sSearchList& l)
{
    l.centreCol2 = true;
    for (int i = 0; i < neb.count && static_cast<int>(l.rows.size()) < sSearchList::kMaxRows;
         ++i) {
        const sCatNebula rec = neb.Record(i);
        if (rec.num < lo || rec.num >= hi)
            continue;
        sSearchRow r;
        r.text[0] = neb.GetCatalogNo(i);
        r.text[1] = NebulaTypeText(rec.type);
        if (withMessier) {
            const std::string m = neb.GetMessier(i);
            if (!m.empty())
                r.text[2] = m + " ";
        }
        r.text[2] += neb.GetName(i, 1);
        r.tag = i;
        l.rows.push_back(std::move(r));
    }
}

void Named(const TNebula& neb, sSearchList& l)
{
    Columns(l, 3, {48, 28, 105}, {"No.", "Type", "Name"});
    l.centreCol2 = true;
    for (int i = 0; i < neb.count && static_cast<int>(l.rows.size()) < sSearchList::kMaxRows;
         ++i) {
        std::string name = neb.GetName(i, 1);
        if (name.empty())
            continue;
        l.rows.push_back({{neb.GetCatalogNo(i), NebulaTypeText(neb.Record(i).type),
                           std::move(name)},
                          i});
    }
}

// Rows sorted by the bytes of column 1 the way the grid sorts a text
// column: a selection sort by exchange in which equal keys never replace
// the best, so rows with equal keys (the two parts of Serpens) end up as
// the grid would put them.
void SortByText1(sSearchList& l)
{
    l.sortByText1 = true;
    auto& rows = l.rows;
    for (std::size_t i = 0; i < rows.size(); ++i) {
        std::size_t best = i;
        for (std::size_t j = i + 1; j < rows.size(); ++j)
            if (std::strcmp(rows[best].text[0].c_str(), rows[j].text[0].c_str()) > 0)
                best = j;
        if (best != i)
            std::swap(rows[i], rows[best]);
    }
}

void Constellations(const TConstellation& cons, sSearchList& l)
{
    Columns(l, 3, {37, 144, 0}, {"Code", "Name", ""});
    for (int i = 1; i < TConstellation::kEntries; ++i)
        l.rows.push_back({{std::string(" ") + cons.abbr[i], cons.GetNameSciA(i), ""}, i});
    SortByText1(l);
}

void Stars(const TStar& star, sSearchList& l)
{
    Columns(l, 1, {181}, {"Name"});
    for (int i = 0; i < star.namedCount && i < TStar::kNamed; ++i)
        l.rows.push_back({{star.nameSci[i], "", ""}, i});
    SortByText1(l);
}

// The list shows Shift-JIS; a name written in UTF-8 is brought to it.
std::string ListText(const std::string& userText)
{
    return plat::Utf8ToSjis(plat::UserTextToUtf8(userText));
}

void Options(const std::vector<std::string>& names, sSearchList& l)
{
    Columns(l, 2, {28, 153}, {"Disp", "Option"});
    l.checkCol1 = true;
    for (std::size_t i = 0; i < names.size() && i < sSearchList::kMaxRows; ++i)
        l.rows.push_back({{"", " " + ListText(names[i]), ""}, static_cast<int>(i) + 1});
}

} // namespace

const char* SearchCategoryCaption(int tab, int category)
{
    if (tab < 1 || tab > 4 || category < 1 || category > 9)
        return "";
    return kCategories[tab - 1][category - 1];
}

void FitColumnWidths(const int need[], int cols, int width[])
{
    int total = 0, last = -1;
    bool fits = true;
    for (int c = 0; c < cols; ++c) {
        if (width[c] <= 0)
            continue;
        total += width[c];
        last = c;
        fits = fits && need[c] <= width[c];
    }
    if (fits || last < 0)
        return;
    int used = 0;
    for (int c = 0; c < last; ++c)
        if (width[c] > 0) {
            width[c] = std::max(need[c], 1);
            used += width[c];
        }
    width[last] = std::max(total - used, 1);
}

const char* NebulaTypeText(int code)
{
    static const char* const kTypes[] = {"--", "Gx", "OC", "Gb", "Nb", "Pl", "CN", "DN"};
    return code >= 1 && code <= 7 ? kTypes[code] : kTypes[0];
}

int MessierRecord(const TNebula& neb, int n)
{
    const std::string label = "M" + std::to_string(n);
    for (int row = 0; row < TNebula::kNameRows; ++row) {
        if (label != neb.names[row].label)
            continue;
        const int rec = row < TNebula::kRecordOfSize ? neb.recordOf[row] : -1;
        return rec >= 0 && rec < neb.count ? rec : -1;
    }
    return -1;
}

bool BuildSearchList(const sSearchSources& src, int tab, int category, sSearchList& out)
{
    if (*SearchCategoryCaption(tab, category) == '\0')
        return false;
    sSearchList l;
    static const std::vector<std::string> kNoNames;
    switch (tab * 10 + category) {
    case 11:
        Bodies(l);
        break;
    case 21:
        if (src.nebula)
            Messier(*src.nebula, l);
        else
            Columns(l, 3, {30, 30, 121}, {"No.", "Type", "Name"});
        break;
    case 41:
        if (src.cons)
            Constellations(*src.cons, l);
        break;
    case 42:
        if (src.star)
            Stars(*src.star, l);
        else
            Columns(l, 1, {181}, {"Name"});
        break;
    case 43:
        Options(src.optNames ? *src.optNames : kNoNames, l);
        break;
    case 37:
        if (src.nebula)
            Named(*src.nebula, l);
        else
            Columns(l, 3, {48, 28, 105}, {"No.", "Type", "Name"});
        break;
    default:
        if (tab == 2) { // NGC 0-999 ... 7000-7999
            Columns(l, 3, {50, 28, 103}, {"No.", "Type", "Name"});
            const int lo = category == 2 ? 0 : 1000 * (category - 2);
            if (src.nebula)
                Numbers(*src.nebula, lo, 1000 * (category - 1), true, l);
        } else { // IC 0-999 ... 5000-5999
            Columns(l, 3, {37, 28, 116}, {"No.", "Type", "Name"});
            if (src.nebula)
                Numbers(*src.nebula, 10000 + 1000 * (category - 1), 10000 + 1000 * category,
                        true, l);
        }
        l.centreCol2 = true;
        break;
    }
    out = std::move(l);
    return true;
}

bool BodyRowIdentity(int row, int& type, int& index)
{
    if (row < 0 || row >= 14)
        return false;
    index = kBodyIndex[row];
    type = index >= 11 ? 5 : 3;
    return true;
}

bool BodyViewCentre(sBodySet& bodies, const TMjd& clock, const TLocation& loc, int index,
                    double& ra, double& dec)
{
    const double mjd = clock.GetMJD();
    sBodySnapshot s;
    if (!bodies.Compute(index, mjd, s))
        return false;
    double ra1 = 0, dec1 = 0, dist = 0;
    clock.Epoch(s.ra, s.dec, kJ2000, 0, 0, ra1, dec1);
    loc.Parallax(mjd, ra1, dec1, s.deltaKm, ra, dec, dist);
    return true;
}
