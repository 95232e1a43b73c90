#pragma once
// Pieces shared by the headless commands: number and time arguments, the
// offscreen drawing platform, PNG output and the set of body models.
#include <initializer_list>
#include <map>
#include <string>

#include "ephem/bodyset.h"

class TDIB;
class QGuiApplication;

namespace cli {

constexpr double kPi = 3.14159265358979323846;

// "--name value" pairs.
using Options = std::map<std::string, std::string>;

// Reads --name value pairs from argv[first..]; false with a message when an
// argument is not an option or lacks its value.
bool ParseOptions(int argc, char** argv, int first, Options& out, std::string& err);
// The first option not in `known`, or "" when all are known.
std::string UnknownOption(const Options& opt, std::initializer_list<const char*> known);
// The value of an option, "" when absent.
std::string Get(const Options& opt, const char* name);

// Whole-text conversions; false for empty, malformed or out-of-range text.
bool ToDouble(const std::string& s, double& v);
bool ToInt(const std::string& s, long lo, long hi, int& v);

// "YYYY-MM-DDTHH:MM[:SS]" (a blank may stand for the T), a real calendar
// date and time, to MJD in UT.
bool ParseUtc(const std::string& s, double& mjd);

// Starts Qt's GUI layer on the offscreen platform unless a platform is
// chosen already, so the charts can draw text without a display; the layer
// ends with the command (or stays, when one was running before).
class GuiScope {
public:
    GuiScope();
    ~GuiScope();
    GuiScope(const GuiScope&) = delete;
    GuiScope& operator=(const GuiScope&) = delete;
    bool Ok() const;

private:
    QGuiApplication* own_ = nullptr;
};

// Writes the surface's first w x h pixels through its colour table.
bool WritePng(const TDIB& dib, int w, int h, const std::string& path);

// One model of every body, as the main window owns them.
using Bodies = sBodySet;

} // namespace cli
