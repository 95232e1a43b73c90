// The search panel's lists, built from the catalogues.
#include "session/search_lists.h"

#include "platform/constants.h"
#include "astro/location.h"
#include "astro/mjd.h"
#include "catalog/constellation.h"
#include "catalog/nebula.h"
#include "catalog/star.h"
#include "ephem/bodyset.h"
#include "ephem/orbit_store.h"
#include "session/sky.h"
#include "platform/textconv.h"
#include "platform/usertext.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>

namespace {

// Row captions of the body list in row order; kBodyIndex gives each row's identity index, so row 0
// (Sun) is index 8, row 3 (Moon) index 9 and rows 10..13 (Io..Callisto) indices 11..14, which
// BodyRowIdentity reads as satellites.
constexpr const char* kBodyRows[14] = {"Sun",     "Mercury", "Venus",  "Moon", "Mars",
                                       "Jupiter", "Saturn",  "Uranus", "Neptune", "Pluto",
                                       "Io",      "Europa",  "Ganymede", "Callisto"};
// Identity index of each body row.
constexpr int kBodyIndex[14] = {8, 0, 1, 9, 2, 3, 4, 5, 6, 7, 11, 12, 13, 14};

// Copies up to three widths and titles into the list's fixed arrays. Each call passes as many
// titles as widths, and never more than the three slots that width and title hold.
void Columns(sSearchList& l, int cols, std::initializer_list<int> widths,
             std::initializer_list<const char*> titles)
{
    l.cols = cols;
    std::copy(widths.begin(), widths.end(), l.width);
    int i = 0;
    for (const char* t : titles)
        l.title[i++] = t;
}

using tNames = std::vector<std::string>;

// ---- builders: one per list; a piece the sky lacks leaves the rows out

void BodyList(const sSky&, const tNames&, sSearchList& l)
{
    // The fourteen rows do not depend on the sky; each row's tag is its row number, which
    // ChooseBody turns into an identity.
    Columns(l, 1, {181}, {"Planet,Satellite"});
    for (int i = 0; i < 14; ++i)
        l.rows.push_back({{kBodyRows[i], "", ""}, i});
}

// Always 110 rows when the catalogue is loaded. A Messier number without a record gets type "--"
// and an empty name. The tag is the Messier number, not a record, so ChooseMessier looks the
// record up again.
void MessierList(const sSky& sky, const tNames&, sSearchList& l)
{
    Columns(l, 3, {30, 30, 121}, {"No.", "Type", "Name"});
    // Without the catalogue, the columns are set but there are no rows and no centred type column.
    if (!sky.nebula)
        return;
    const TNebula& neb = *sky.nebula;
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

// Deep-sky records whose stored number lies in [lo, hi), with their Messier
// designation before the name.
void Numbers(const sSky& sky, int lo, int hi, sSearchList& l)
{
    // Set before the catalogue check, so an NGC or IC list without a catalogue still centres its
    // (empty) type column.
    l.centreCol2 = true;
    if (!sky.nebula)
        return;
    const TNebula& neb = *sky.nebula;
    // Stops at the grid's kMaxRows; any further records in the range are left out.
    for (int i = 0; i < neb.count && static_cast<int>(l.rows.size()) < sSearchList::kMaxRows;
         ++i) {
        const sCatNebula rec = neb.Record(i);
        // The range is half-open: for NGC1000- (K = 3) it is 1000..1999.
        if (rec.num < lo || rec.num >= hi)
            continue;
        sSearchRow r;
        r.text[0] = neb.GetCatalogNo(i);
        r.text[1] = NebulaTypeText(rec.type);
        const std::string m = neb.GetMessier(i);
        if (!m.empty())
            r.text[2] = m + " ";
        r.text[2] += neb.GetName(i, 1);
        // The tag is the record index, which ChooseRecord checks against the catalogue's count.
        r.tag = i;
        l.rows.push_back(std::move(r));
    }
}

// NGC 0-999 (k = 2), 1000-1999 (k = 3) ... 7000-7999 (k = 9).
template <int K>
void NgcList(const sSky& sky, const tNames&, sSearchList& l)
{
    Columns(l, 3, {50, 28, 103}, {"No.", "Type", "Name"});
    // K = 2 gives [0, 1000), K = 3 gives [1000, 2000) and K = 9 gives [7000, 8000).
    Numbers(sky, K == 2 ? 0 : 1000 * (K - 2), 1000 * (K - 1), l);
}

// IC 0-999 (k = 1) ... 5000-5999 (k = 6), stored as 10000 + number.
template <int K>
void IcList(const sSky& sky, const tNames&, sSearchList& l)
{
    Columns(l, 3, {37, 28, 116}, {"No.", "Type", "Name"});
    // K = 1 gives stored numbers [10000, 11000), that is IC 0-999; K = 6 gives [15000, 16000).
    Numbers(sky, 10000 + 1000 * (K - 1), 10000 + 1000 * K, l);
}

// Only records that have a name get a row; unnamed ones are skipped before they count toward
// kMaxRows.
void NamedList(const sSky& sky, const tNames&, sSearchList& l)
{
    Columns(l, 3, {48, 28, 105}, {"No.", "Type", "Name"});
    if (!sky.nebula)
        return;
    const TNebula& neb = *sky.nebula;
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
    // Tells the grid that column 1 sorts by its text, matching the order built here.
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

void ConstellationList(const sSky& sky, const tNames&, sSearchList& l)
{
    if (!sky.cons)
        return;
    // Unlike the other builders, a missing constellation table returns before the columns are set,
    // so the list has zero columns. Entry 0 is skipped, and the tag i is the one
    // ChooseConstellation accepts (1..kEntries-1).
    Columns(l, 3, {37, 144, 0}, {"Code", "Name", ""});
    for (int i = 1; i < TConstellation::kEntries; ++i)
        l.rows.push_back({{std::string(" ") + sky.cons->abbr[i], sky.cons->GetNameSciA(i), ""}, i});
    SortByText1(l);
}

void StarList(const sSky& sky, const tNames&, sSearchList& l)
{
    Columns(l, 1, {181}, {"Name"});
    if (!sky.star)
        return;
    // Bounded by both the table's named count and the fixed kNamed size of its arrays.
    for (int i = 0; i < sky.star->namedCount && i < TStar::kNamed; ++i)
        l.rows.push_back({{sky.star->nameSci[i], "", ""}, i});
    SortByText1(l);
}

// The list shows Shift-JIS; a name written in UTF-8 is brought to it.
void OptionList(const sSky&, const tNames& names, sSearchList& l)
{
    // Tags start at 1, so group 1 of optNames is tag 1. At most kMaxRows groups are listed.
    Columns(l, 2, {28, 153}, {"Disp", "Option"});
    l.checkCol1 = true;
    for (std::size_t i = 0; i < names.size() && i < sSearchList::kMaxRows; ++i)
        l.rows.push_back({{"", " " + plat::Utf8ToSjis(plat::UserTextToUtf8(names[i])), ""},
                          static_cast<int>(i) + 1});
}

void CometList(const sSky& sky, const tNames&, sSearchList& l)
{
    // The comet list and the minor-planet list share OrbitList; the flag picks which orbits enter.
    OrbitList(sky, true, l);
}

void MinorPlanetList(const sSky& sky, const tNames&, sSearchList& l)
{
    OrbitList(sky, false, l);
}

// ---- what choosing a row does

sListChoice ChooseBody(const sSky&, int tag)
{
    const std::optional<sObjectId> id = BodyRowIdentity(tag);
    // A tag outside 0..13 gives an empty choice: nothing is shown and the chart stays.
    if (!id)
        return {};
    return {id, sListChoice::eMove::ToObject};
}

sListChoice ChooseRecord(const sSky& sky, int rec)
{
    // MessierRecord's -1 for an unmatched number ends here as an empty choice.
    if (!sky.nebula || rec < 0 || rec >= sky.nebula->count)
        return {};
    return {sObjectId{eObjKind::DeepSky, rec}, sListChoice::eMove::ToObject};
}

sListChoice ChooseMessier(const sSky& sky, int n)
{
    return sky.nebula ? ChooseRecord(sky, MessierRecord(*sky.nebula, n)) : sListChoice{};
}

sListChoice ChooseConstellation(const sSky& sky, int tag)
{
    if (!sky.cons || tag < 1 || tag >= TConstellation::kEntries)
        return {};
    // Nothing is shown, so the text stays; the chart turns to the constellation's label position.
    return {std::nullopt, sListChoice::eMove::ToPoint, sky.cons->labelRa[tag],
            sky.cons->labelDec[tag]};
}

// The chart goes to the named star's own position; the information is the
// star record's, when the table names one.
sListChoice ChooseStar(const sSky& sky, int tag)
{
    const TStar* star = sky.star.get();
    if (!star || tag < 0 || tag >= star->namedCount || tag >= TStar::kNamed)
        return {};
    sListChoice c{std::nullopt, sListChoice::eMove::ToPoint, star->ra[tag], star->dec[tag]};
    // The chart still moves when the named star has no valid record; only the information is left
    // out.
    const int rec = star->index[tag];
    if (rec >= 0 && rec < star->count)
        c.show = sObjectId{eObjKind::Star, rec};
    return c;
}

sListChoice ChooseOrbit(const sSky& sky, int tag)
{
    if (!sky.orbits || tag < 0 || static_cast<std::size_t>(tag) >= sky.orbits->Count())
        return {};
    // The kind is read from the catalogue entry, so one chooser serves both the comet and the
    // minor-planet lists.
    const bool comet = sky.orbits->Get(static_cast<std::size_t>(tag)).kind == eOrbitKind::Comet;
    return {sObjectId{comet ? eObjKind::Comet : eObjKind::MinorPlanet, tag},
            sListChoice::eMove::ToObject};
}

sListChoice ChooseOption(const sSky&, int)
{
    // Only the move kind is returned; which groups are checked is read by the window, not here.
    return {std::nullopt, sListChoice::eMove::Marks};
}

// The panel: tab, category, caption, builder, choice.
constexpr sSearchListDef kLists[] = {
    {1, 1, "Planet", BodyList, ChooseBody},
    {1, 2, "Comet", CometList, ChooseOrbit},
    {1, 3, "Minor planet", MinorPlanetList, ChooseOrbit},
    {2, 1, "M", MessierList, ChooseMessier},
    {2, 2, "NGC   0-", NgcList<2>, ChooseRecord},
    {2, 3, "NGC1000-", NgcList<3>, ChooseRecord},
    {2, 4, "NGC2000-", NgcList<4>, ChooseRecord},
    {2, 5, "NGC3000-", NgcList<5>, ChooseRecord},
    {2, 6, "NGC4000-", NgcList<6>, ChooseRecord},
    {2, 7, "NGC5000-", NgcList<7>, ChooseRecord},
    {2, 8, "NGC6000-", NgcList<8>, ChooseRecord},
    {2, 9, "NGC7000-", NgcList<9>, ChooseRecord},
    {3, 1, "IC   0-", IcList<1>, ChooseRecord},
    {3, 2, "IC1000-", IcList<2>, ChooseRecord},
    {3, 3, "IC2000-", IcList<3>, ChooseRecord},
    {3, 4, "IC3000-", IcList<4>, ChooseRecord},
    {3, 5, "IC4000-", IcList<5>, ChooseRecord},
    {3, 6, "IC5000-", IcList<6>, ChooseRecord},
    {3, 7, "Name", NamedList, ChooseRecord},
    {4, 1, "Constellation", ConstellationList, ChooseConstellation},
    {4, 2, "Star", StarList, ChooseStar},
    {4, 3, "Option", OptionList, ChooseOption},
};

} // namespace

// Linear scan of the static table. Each tab and category pair appears once, and the pointer stays
// valid for the program's life.
const sSearchListDef* FindSearchList(int tab, int category)
{
    for (const sSearchListDef& d : kLists)
        if (d.tab == tab && d.category == category)
            return &d;
    return nullptr;
}

const char* SearchCategoryCaption(int tab, int category)
{
    const sSearchListDef* d = FindSearchList(tab, category);
    return d ? d->caption : "";
}

// Example: widths {135, 46, 0} and needs {150, 30, 0}. The total is 181, the last shown column is
// 1, and column 0 does not fit. Column 0 becomes 150 and column 1 gets 181 - 150 = 31, while
// column 2 stays hidden.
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
    // last < 0 means every column is hidden, so there is nothing to fit.
    if (fits || last < 0)
        return;
    int used = 0;
    for (int c = 0; c < last; ++c)
        if (width[c] > 0) {
            // The floor of 1 keeps a shown column from becoming width 0, which would hide it. When
            // the needs exceed the total, the last column gets 1 and the sum grows past the
            // design.
            width[c] = std::max(need[c], 1);
            used += width[c];
        }
    width[last] = std::max(total - used, 1);
}

void OrbitList(const sSky& sky, bool comets, sSearchList& l)
{
    // Column 3 has width 0 and holds the magnitude sort key; sortKey2 = 3 makes the visible
    // magnitude column sort by that key.
    Columns(l, 3, {135, 46, 0}, {"Name", "Mag", ""});
    l.sortByText1 = true;
    l.sortKey2 = 3;
    if (!sky.orbits)
        return;
    const TOrbitCatalogue& cat = *sky.orbits;
    sOrbitInstant at;
    // The instant is made once and reused for every body solved below.
    MakeOrbitInstant(sky.clock.GetMJD(), at);
    struct sCandidate {
        double mag; // +inf: none
        int index;
    };
    auto brighter = [](const sCandidate& a, const sCandidate& b) {
        // Ties in magnitude go to the lower catalogue index, so the order is total. Bodies without
        // a magnitude (+inf) come after every finite one.
        return a.mag < b.mag || (a.mag == b.mag && a.index < b.index);
    };
    // The bodies in the order of the brightest magnitude each can ever
    // reach: once the list is full, a body whose best is fainter than the
    // faintest row cannot enter it, nor can any after it, so a large
    // catalogue is solved only as far as the list needs.
    std::vector<sCandidate> order;
    for (std::size_t k = 0; k < cat.Count(); ++k) {
        const sOrbit o = cat.Get(k);
        if ((o.kind == eOrbitKind::Comet) == comets)
            order.push_back({OrbitBrightestMagnitude(o), static_cast<int>(k)});
    }
    std::sort(order.begin(), order.end(), brighter);
    const std::size_t kMax = sSearchList::kMaxRows;
    std::vector<sCandidate> found; // a heap, the faintest row on top
    bool cut = false;
    for (std::size_t n = 0; n < order.size(); ++n) {
        // With this comparator the heap's front is the faintest row. Because `order` is sorted by
        // best possible magnitude, the first body whose best is fainter than that row ends the
        // scan, and so does every body after it.
        if (found.size() == kMax && order[n].mag > found.front().mag) {
            cut = true;
            break;
        }
        const sOrbit o = cat.Get(static_cast<std::size_t>(order[n].index));
        sBodySnapshot s;
        // A body without a position at the instant is skipped and takes no place in the list.
        if (!OrbitPlace(o, at, s))
            continue;
        const bool hasMag = o.magModel != eOrbitMag::None && std::isfinite(s.mag);
        found.push_back({hasMag ? s.mag : HUGE_VAL, order[n].index});
        std::push_heap(found.begin(), found.end(), brighter);
        // The heap holds at most kMax rows: a new row pushes out the faintest, and among equal
        // magnitudes the higher index goes.
        if (found.size() > kMax) {
            std::pop_heap(found.begin(), found.end(), brighter);
            found.pop_back();
            cut = true;
        }
    }
    // Ascending order by brighter puts the brightest row first.
    std::sort(found.begin(), found.end(), brighter);
    const std::size_t keep = found.size();
    if (cut)
        l.title[0] = "Name (" + std::to_string(keep) + " brightest)";
    for (std::size_t n = 0; n < keep; ++n) {
        const sCandidate& c = found[n];
        sSearchRow r;
        r.text[0] = std::string(cat.Name(static_cast<std::size_t>(c.index)));
        char mag[32] = "--", key[32] = "999";
        if (std::isfinite(c.mag)) {
            std::snprintf(mag, sizeof mag, "%.1f", c.mag);
            // Fixed width from 0 up: the grid compares texts byte by byte.
            std::snprintf(key, sizeof key, "%08.3f", std::clamp(c.mag, -99.0, 899.0) + 100);
        }
        r.text[1] = mag;
        r.text[2] = key;
        r.tag = c.index;
        l.rows.push_back(std::move(r));
    }
}

const char* NebulaTypeText(int code)
{
    static const char* const kTypes[] = {"--", "Gx", "OC", "Gb", "Nb", "Pl", "CN", "DN"};
    // Codes 1..7 pick their text; 0, negative and larger codes all give "--".
    return code >= 1 && code <= 7 ? kTypes[code] : kTypes[0];
}

int MessierRecord(const TNebula& neb, int n)
{
    const std::string label = "M" + std::to_string(n);
    for (int row = 0; row < TNebula::kNameRows; ++row) {
        // The first name row labelled "M<n>" decides, even when its record is invalid, in which
        // case the result is -1.
        if (label != neb.names[row].label)
            continue;
        // A row past the end of recordOf has no record.
        const int rec = row < TNebula::kRecordOfSize ? neb.recordOf[row] : -1;
        return rec >= 0 && rec < neb.count ? rec : -1;
    }
    return -1;
}

bool BuildSearchList(const sSky& sky, const std::vector<std::string>& optNames, int tab,
                     int category, sSearchList& out)
{
    const sSearchListDef* d = FindSearchList(tab, category);
    if (!d)
        return false;
    // The list is built in a local and then moved in, so `out` loses any earlier rows and is left
    // untouched when no list matches.
    sSearchList l;
    d->build(sky, optNames, l);
    out = std::move(l);
    return true;
}

std::optional<sObjectId> BodyRowIdentity(int row)
{
    if (row < 0 || row >= 14)
        return std::nullopt;
    const int index = kBodyIndex[row];
    // Indices 11..14 are satellites and the rest are bodies; for example row 10 (Io) becomes
    // satellite 11 and row 3 (Moon) becomes body 9.
    return sObjectId{index >= 11 ? eObjKind::Satellite : eObjKind::Body, index};
}

namespace {

// A body's place of date brought to J2000.0 and corrected for parallax.
void SnapshotViewCentre(const sSky& sky, const sBodySnapshot& s, double& ra, double& dec)
{
    const double mjd = sky.clock.GetMJD();
    double ra1 = 0, dec1 = 0, dist = 0;
    // Converts the of-date place to J2000.0, then applies parallax using the body's distance in
    // km; the distance output is not used.
    sky.clock.Epoch(s.ra, s.dec, kJ2000, 0, 0, ra1, dec1);
    sky.loc.Parallax(mjd, ra1, dec1, s.deltaKm, ra, dec, dist);
}

bool OrbitViewCentre(const sSky& sky, sObjectId id, double& ra, double& dec)
{
    if (!sky.orbits || id.index < 0 || static_cast<std::size_t>(id.index) >= sky.orbits->Count())
        return false;
    const sOrbit o = sky.orbits->Get(static_cast<std::size_t>(id.index));
    sBodySnapshot s;
    // An identity whose kind does not match the catalogue entry's kind (a comet id on a
    // minor-planet index) gives false.
    if ((o.kind == eOrbitKind::Comet) != (id.kind == eObjKind::Comet) ||
        !OrbitPlace(o, sky.clock.GetMJD(), s))
        return false;
    SnapshotViewCentre(sky, s, ra, dec);
    return true;
}

} // namespace

bool BodyViewCentre(const sSky& sky, int index, double& ra, double& dec)
{
    sBodySnapshot s;
    // A missing body set or a failed computation gives false before ra and dec are written.
    if (!sky.bodies || !sky.bodies->Compute(index, sky.clock.GetMJD(), s))
        return false;
    SnapshotViewCentre(sky, s, ra, dec);
    return true;
}

bool ObjectViewCentre(const sSky& sky, sObjectId id, double& ra, double& dec)
{
    // Generic over the star and deep-sky catalogues, which both give count and Record(i).ra/dec.
    // ra and dec are written only after the index check.
    auto at = [&](const auto* cat) {
        if (!cat || id.index < 0 || id.index >= cat->count)
            return false;
        ra = cat->Record(id.index).ra;
        dec = cat->Record(id.index).dec;
        return true;
    };
    switch (id.kind) {
    case eObjKind::Star:
        return at(sky.star.get());
    case eObjKind::DeepSky:
        return at(sky.nebula.get());
    case eObjKind::Body:
    case eObjKind::Satellite:
        return BodyViewCentre(sky, id.index, ra, dec);
    case eObjKind::Comet:
    case eObjKind::MinorPlanet:
        return OrbitViewCentre(sky, id, ra, dec);
    // Any other kind has no chart centre, and ra and dec stay untouched.
    default:
        return false;
    }
}
