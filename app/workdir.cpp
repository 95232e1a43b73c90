/*
 * Hands the chosen work folder and the shipped data folder to the platform preparer and returns
 * its result.
 */
#include "app/workdir.h"

#include "platform/files.h"

bool OpenWorkDir(const std::string& dir, std::string* error)
{
    return plat::PrepareWorkDir(dir, plat::ShippedDataDir(), error);
}
