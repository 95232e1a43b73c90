#pragma once
// The search panel's lists built from the sky without widgets: one table
// row per list (its tab, category and caption, how it is built, what
// choosing a row does), the columns, titles, rows and tags of every list,
// and the object a row stands for. The window copies a built list into its
// grid; tests and benchmarks use the builder directly.
#include <optional>
#include <string>
#include <vector>

#include "catalog/object_id.h"

class TNebula;
struct sSky;

struct sSearchRow {
    std::string text[3]; // columns 1..3, bytes as the catalogues hold them
    int tag = 0;
};

struct sSearchList {
    static constexpr int kMaxRows = 1000; // what the grid holds
    int cols = 0;
    int width[3] = {};
    std::string title[3];
    bool centreCol2 = false;  // the deep-sky lists centre their type column
    bool checkCol1 = false;   // the option list's first column is a check mark
    bool sortByText1 = false; // column 1 sorts by its text (else by tag)
    int sortKey2 = 0;         // column 2 sorts by this column's text (0: its own)
    std::vector<sSearchRow> rows;
};

// What choosing a row does: the object whose information is shown (none:
// the text stays), then where the chart turns.
struct sListChoice {
    enum class eMove {
        None,     // the chart stays
        ToObject, // to the shown object's chart position (ObjectViewCentre)
        ToPoint,  // to (ra, dec)
        Marks,    // the option list: its checked groups are shown, and the
                  // chart turns to the chosen group when it is checked
    };
    std::optional<sObjectId> show;
    eMove move = eMove::None;
    double ra = 0, dec = 0;
};

// One list of the search panel. A new list is one row of the table and its
// builder. A piece the sky does not hold gives a list without rows.
struct sSearchListDef {
    int tab;      // 1..4
    int category; // 1..9
    const char* caption;
    void (*build)(const sSky& sky, const std::vector<std::string>& optNames, sSearchList& out);
    sListChoice (*choose)(const sSky& sky, int tag);
};

// The list at a tab and category; null for an empty category.
const sSearchListDef* FindSearchList(int tab, int category);
// Caption of category 1..9 of tab 1..4; empty for an empty category.
const char* SearchCategoryCaption(int tab, int category);
// Fills `out` with the list of a tab and category (`optNames`: the option
// groups, group 1 first); false (out untouched) for an empty category or
// one outside the panel.
bool BuildSearchList(const sSky& sky, const std::vector<std::string>& optNames, int tab,
                     int category, sSearchList& out);

// Column widths that show every text whole. `need` holds the pixels each
// column's widest text needs; `width` holds the designed widths, which add
// up to the list's width. When every text fits, the design stays. Otherwise
// each shown column but the last gets what it needs and the last takes the
// rest of the designed total. Hidden columns (width 0) stay hidden.
void FitColumnWidths(const int need[], int cols, int width[]);

// The list of the imported comets (comets true) or minor planets: name and
// magnitude at the sky's instant (a hidden third column holds the
// magnitude's sort key), brightest first, bodies without a magnitude after
// them; at most kMaxRows, the brightest, and then column 1's title says so.
// Bodies without a position at the instant are left out. The tag is the
// body's place in the orbit catalogue.
void OrbitList(const sSky& sky, bool comets, sSearchList& out);

// Type column of the deep-sky lists: "Gx" ... "DN", "--" for other codes.
const char* NebulaTypeText(int code);
// Record of the deep-sky object that Messier number n belongs to, -1 when
// the catalogue has none.
int MessierRecord(const TNebula& neb, int n);

// A row of the body list (0 Sun, 1 Mercury, 2 Venus, 3 Moon, 4 Mars, 5
// Jupiter, 6 Saturn, 7 Uranus, 8 Neptune, 9 Pluto, 10..13 Io .. Callisto)
// as an object identity: a body with its body number or a satellite with
// its satellite number. None for any other row.
std::optional<sObjectId> BodyRowIdentity(int row);
// The chart centre for a body or satellite (identity index) at the sky's
// instant: its position of date brought to J2000.0 and corrected for
// parallax at the place. False when the body is unknown or the sky holds
// no bodies.
bool BodyViewCentre(const sSky& sky, int index, double& ra, double& dec);
// The chart centre for an object: a star's or deep-sky object's catalogue
// position, a body's or satellite's as BodyViewCentre, an imported comet's
// or minor planet's place at the sky's instant the same way. False (ra and
// dec untouched) for anything else.
bool ObjectViewCentre(const sSky& sky, sObjectId id, double& ra, double& dec);
