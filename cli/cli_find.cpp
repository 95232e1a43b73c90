// "orvane3 find": the objects whose names match what was typed, best first,
// as the window's find box lists them (the same name index and ranking).
// Needs no display.
#include "cli/cli_common.h"
#include "session/object_names.h"
#include "catalog/name_index.h"
#include "catalog/nebula.h"
#include "catalog/star.h"
#include "astro/mjd.h"
#include "ephem/bodyset.h"
#include "ephem/bodysnapshot.h"
#include "platform/clock.h"
#include "platform/usertext.h"

#include <cmath>
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

namespace {

// --limit is read with Integer at 1..1000 and defaults to 20; --utc is parsed as a date, else the
// current UTC is used.
const opt::OptionDef kOptions[] = {
    {"limit", opt::Kind::Value, "N", "at most N matches, 1..1000 (default 20)"},
    {"json", opt::Kind::Flag, "", "the matches as a JSON array"},
    {"utc", opt::Kind::Value, "TIME",
     "the instant for the bodies' positions and magnitudes, YYYY-MM-DDTHH:MM[:SS] (default now)"}};
const cli::sForm kForms[] = {{"QUERY...", {kOptions}}};
const cli::sNote kNotes[] = {
    {"QUERY", "a name or part of one, case and accents ignored: acamar, alpha Lyr, eps1 Lyr, "
              "10 UMa, HIP 91262, HD 172167, M3, NGC7000, whirlpool, Lyrae, Jupiter, ... "
              "(several words are joined by one blank; an empty QUERY lists nothing). One match "
              "a line: name, kind, J2000 right ascension and declination, magnitude, "
              "designation and English name, separated by tabs; \"-\" where there is none."}};
const cli::sCommandDecl kCommand = {"find", kForms, kNotes};

constexpr const char* kWho = "find";

int Fail(int status, const std::string& msg) { return cli::Fail(kWho, status, msg); }

// Maps the name index's kinds to the words printed and put in JSON "kind"; any other kind prints
// "option".
const char* KindWord(int kind)
{
    switch (kind) {
    case kNameStar:
        return "star";
    case kNameBody:
        return "body";
    case kNameDeepSky:
        return "deep-sky";
    case kNameSatellite:
        return "satellite";
    case kNameComet:
        return "comet";
    case kNameMinorPlanet:
        return "minor planet";
    case kNameConstellation:
        return "constellation";
    default:
        return "option";
    }
}

// Ranks 0..3 map in order; any other rank gives an empty word.
const char* RankWord(int rank)
{
    static const char* const words[] = {"exact", "prefix", "word", "substring"};
    return rank >= 0 && rank <= 3 ? words[rank] : "";
}

// "hh:mm:ss.s" of a right ascension, "+dd:mm:ss" of a declination.
std::string RaHms(double ra)
{
    // Radians become hours, wrapped into 0..24. For example, ra = π gives 12.0 h, which prints
    // "12:00:00.0".
    double h = std::fmod(ra * 12.0 / kPi, 24.0);
    if (h < 0)
        h += 24.0;
    // The hours are counted in tenths of a second (36000 per hour). Taking them modulo a day turns
    // a value rounding to 864000 (23:59:59.95 and above) into 00:00:00.0 instead of 24:00:00.0.
    long tenths = std::lround(h * 36000.0) % (24L * 36000);
    char buf[32];
    std::snprintf(buf, sizeof buf, "%02ld:%02ld:%04.1f", tenths / 36000, tenths / 600 % 60,
                  (tenths % 600) / 10.0);
    return buf;
}

std::string DecDms(double dec)
{
    // The magnitude is rounded to whole arcseconds and the sign is taken from dec. For example,
    // -0.5° gives 1800 s and prints "-00:30:00".
    const long secs = std::lround(std::fabs(dec) / kDeg * 3600.0);
    char buf[32];
    std::snprintf(buf, sizeof buf, "%c%02ld:%02ld:%02ld", dec < 0 ? '-' : '+', secs / 3600,
                  secs / 60 % 60, secs % 60);
    return buf;
}

// JSON has no NaN, so a missing value becomes null. Others are scaled first; 1/kDeg turns radians
// into degrees.
std::string JsonNumber(double v, double scale, int decimals)
{
    if (std::isnan(v))
        return "null";
    char buf[64];
    std::snprintf(buf, sizeof buf, "%.*f", decimals, v * scale);
    return buf;
}

} // namespace

// Joins the query words, checks them, builds the name index with the bodies at the instant, then
// prints up to --limit matches as tab-separated lines or JSON.
int RunFindCommand(const opt::sProgramArgs& prog)
{
    opt::Args args;
    std::string workDir;
    // Up to 64 words are allowed; they are joined with single blanks into one query.
    const int status = cli::ParseCommandArgs(kCommand, prog, 64, args, workDir);
    if (status >= 0)
        return status;
    std::string err;
    int limit = 20;
    if (!args.Integer("limit", 1, 1000, limit, err))
        return Fail(opt::kExitUsage, err);
    if (args.Positional().empty())
        return Fail(opt::kExitUsage, "give the QUERY to look for");
    std::string query;
    for (const std::string& word : args.Positional())
        query += (query.empty() ? "" : " ") + word;
    if (!plat::IsValidUtf8(query))
        return Fail(opt::kExitUsage, "the QUERY is not UTF-8 text");
    // Bytes below 0x20 and DEL are refused so that no control character reaches the index or the
    // echoed messages.
    for (char c : query)
        if (static_cast<unsigned char>(c) < 0x20 || c == 0x7F)
            return Fail(opt::kExitUsage, "the QUERY holds control characters");
    if (query.size() > TNameIndex::kMaxQuery) {
        std::size_t cut = TNameIndex::kMaxQuery;
        // Steps back over UTF-8 continuation bytes (10xxxxxx) so that the cut falls on the start
        // of a character. If the limit lands inside a two-byte letter, the whole letter is dropped
        // and the query stays valid UTF-8.
        while (cut > 0 && (static_cast<unsigned char>(query[cut]) & 0xC0) == 0x80)
            --cut;
        query.resize(cut);
        cli::Note(kWho, "the QUERY was cut to its first " + std::to_string(cut) + " bytes");
    }
    double mjd = 0;
    if (args.Has("utc")) {
        if (!args.Date("utc", mjd, err))
            return Fail(opt::kExitUsage, err);
    } else {
        const plat::UtcTime t = plat::NowUtc();
        mjd = opt::DateToMjd({t.year, t.month, t.day, t.hour, t.minute, t.second});
    }

    sSky sky;
    if (!cli::OpenCatalogues(kWho, workDir, true, sky, err))
        return Fail(opt::kExitFailed, err);
    // The index is built from the opened star and deep-sky catalogues and the working folder's
    // names file.
    auto index = BuildObjectNameIndex(sky.star.get(), sky.nebula.get(), workDir);
    // The bodies at the instant: their magnitudes rank them, their J2000
    // positions are listed; the imported comets and minor planets by name.
    SetNameExtras(*index, sky.bodies.get(), &cli::Orbits(kWho, sky), mjd);
    // An empty query (or one of blanks and punctuation) lists nothing.
    if (index->Canonical(query).empty())
        return cli::FinishOutput(kWho);
    const std::vector<sNameMatch> found = index->Find(query, static_cast<std::size_t>(limit));
    // Without the names file, a name it would hold may be missing. An empty result therefore fails
    // and carries the warning; otherwise the warning becomes a note.
    if (!index->NamesLoaded()) {
        if (found.empty())
            return Fail(opt::kExitFailed, "nothing found for '" + query + "' (" + index->Warning() + ")");
        cli::Note(kWho, index->Warning());
    }
    auto orDash = [](const std::string& s) { return s.empty() ? std::string("-") : s; };
    if (args.Has("json")) {
        // Each element is preceded by a comma when it is not the first, then a newline. Two
        // matches give "[\n  {…},\n  {…}\n]"; no match gives "[]".
        std::printf("[");
        for (std::size_t i = 0; i < found.size(); ++i) {
            const sNameMatch& m = found[i];
            std::printf("%s\n  {\"name\": %s, \"lang\": %s, \"kind\": \"%s\", \"type\": %d, \"index\": %d, "
                        "\"designation\": %s, \"common\": %s, \"match\": \"%s\", "
                        "\"ra_j2000_deg\": %s, \"dec_j2000_deg\": %s, \"mag\": %s}",
                        i ? "," : "", cli::JsonString(m.name).c_str(), cli::JsonString(m.lang).c_str(),
                        KindWord(m.kind), m.kind, m.index, cli::JsonString(m.designation).c_str(),
                        cli::JsonString(m.common).c_str(), RankWord(m.rank),
                        JsonNumber(m.ra, 1 / kDeg, 6).c_str(), JsonNumber(m.dec, 1 / kDeg, 6).c_str(),
                        JsonNumber(m.mag, 1, 2).c_str());
        }
        std::printf("%s]\n", found.empty() ? "" : "\n");
    } else {
        for (const sNameMatch& m : found) {
            // The magnitude reads "-" when it is NaN, like RA and Dec.
            char mag[16] = "-";
            if (!std::isnan(m.mag))
                std::snprintf(mag, sizeof mag, "%.2f", m.mag);
            std::printf("%s\t%s\t%s\t%s\t%s\t%s\t%s\n", m.name.c_str(), KindWord(m.kind),
                        std::isnan(m.ra) ? "-" : RaHms(m.ra).c_str(),
                        std::isnan(m.dec) ? "-" : DecDms(m.dec).c_str(), mag,
                        orDash(m.designation).c_str(), orDash(m.common).c_str());
        }
    }
    return cli::FinishOutput(kWho);
}
