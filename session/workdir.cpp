#include "session/workdir.h"

#include "platform/files.h"
#include "catalog/name_index.h"

#include <string>
#include <strings.h>

namespace {

// The files of the working folder that are saved through a temporary.
bool OwnFile(const std::string& target)
{
    return target == "Sysinfo.dat" || target == "Star.dat" || target == "Unsta.dat"
           || target == kNamesFile;
}

// The option files of the "Option" folder.
bool OptionFile(const std::string& target)
{
    return target.size() > 4 && strcasecmp(target.c_str() + target.size() - 4, ".opt") == 0;
}

} // namespace

bool OpenWorkDir(const std::string& dir, std::string* error)
{
    if (!plat::PrepareWorkDir(dir, plat::ShippedDataDir(), error))
        return false;
    // A save killed in its middle leaves its temporary file; removed once it
    // is over a minute old.
    plat::RemoveStaleTemporaries(dir, OwnFile);
    plat::RemoveStaleTemporaries(plat::JoinPath(dir, "Option"), OptionFile);
    return true;
}
