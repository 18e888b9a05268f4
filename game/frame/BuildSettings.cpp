/*
 * Returns the values the build supplies as DV_ macros, so changing one takes a rebuild of this
 * code.
 */
#include "game/frame/BuildSettings.hpp"

std::string_view BuildSettings::Version() {
    return DV_VERSION;
}
std::string_view BuildSettings::StoreUrl() {
    return DV_STORE_URL;
}
std::string_view BuildSettings::DeveloperUrl() {
    return DV_DEVELOPER_URL;
}
std::string_view BuildSettings::CommunityUrl() {
    return DV_COMMUNITY_URL;
}
std::string_view BuildSettings::VersionDocumentUrl() {
    return DV_VERSION_URL;
}
