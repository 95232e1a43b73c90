#include "app/workdir.h"

#include <cstring>

#include "platform/files.h"

WorkDirChoice ChooseWorkDir(int argc, const char* const* argv)
{
    WorkDirChoice c;
    for (int i = 1; i < argc; ++i) {
        const char* a = argv[i];
        if (std::strcmp(a, "--workdir") == 0) {
            if (i + 1 >= argc || argv[i + 1][0] == '\0') {
                c.error = "--workdir needs a folder";
                return c;
            }
            c.dir = argv[++i];
        } else if (std::strncmp(a, "--workdir=", 10) == 0) {
            c.dir = a + 10;
            if (c.dir.empty()) {
                c.error = "--workdir needs a folder";
                return c;
            }
        }
    }
    if (c.dir.empty())
        c.dir = plat::DefaultWorkDir();
    return c;
}

bool OpenWorkDir(const std::string& dir, std::string* error)
{
    return plat::PrepareWorkDir(dir, plat::ShippedDataDir(), error);
}
