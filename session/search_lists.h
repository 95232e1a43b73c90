#pragma once
// The search panel's lists built from the catalogues without widgets: the
// category captions of each tab, the columns, titles, rows and tags of every
// list, and the object a row stands for. The window copies a built list
// into its grid; tests and benchmarks use the builder directly.
#include <string>
#include <vector>

class TStar;
class TNebula;
class TConstellation;
class TMjd;
class TLocation;
struct sBodySet;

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
    std::vector<sSearchRow> rows;
};

// What the lists are built from; a missing source gives empty lists.
struct sSearchSources {
    const TStar* star = nullptr;
    const TNebula* nebula = nullptr;
    const TConstellation* cons = nullptr;
    const std::vector<std::string>* optNames = nullptr; // group 1 first
};

// Caption of category 1..9 of tab 1..4; empty for an empty category.
const char* SearchCategoryCaption(int tab, int category);
// Fills `out` with the list of a tab and category; false (out untouched)
// for an empty category or one outside the panel.
bool BuildSearchList(const sSearchSources& src, int tab, int category, sSearchList& out);

// Column widths that show every text whole. `need` holds the pixels each
// column's widest text needs; `width` holds the designed widths, which add
// up to the list's width. When every text fits, the design stays. Otherwise
// each shown column but the last gets what it needs and the last takes the
// rest of the designed total. Hidden columns (width 0) stay hidden.
void FitColumnWidths(const int need[], int cols, int width[]);

// Type column of the deep-sky lists: "Gx" ... "DN", "--" for other codes.
const char* NebulaTypeText(int code);
// Record of the deep-sky object that Messier number n belongs to, -1 when
// the catalogue has none.
int MessierRecord(const TNebula& neb, int n);

// A row of the body list (0 Sun, 1 Mercury, 2 Venus, 3 Moon, 4 Mars, 5
// Jupiter, 6 Saturn, 7 Uranus, 8 Neptune, 9 Pluto, 10..13 Io .. Callisto)
// as an object identity: type 3 with the body number or type 5 with the
// satellite number. False for any other row.
bool BodyRowIdentity(int row, int& type, int& index);
// The chart centre for a body or satellite (identity index) at the clock's
// instant: its position of date brought to J2000.0 and corrected for
// parallax at the place. False when the body is unknown.
bool BodyViewCentre(sBodySet& bodies, const TMjd& clock, const TLocation& loc, int index,
                    double& ra, double& dec);
