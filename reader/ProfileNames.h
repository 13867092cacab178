// The program's profile files and their applications, named here only.
#pragma once

// The settings (AppSettings) and the current service's name (BBSProfile), in the current
// directory.
inline constexpr const char* settingsProfile = "KAPO.INI";
inline constexpr const char* settingsApplication = "PMKAP";
inline constexpr const char* formatApplication = "FORMAT";
// The header templates and footers per service (BBSProfile).
inline constexpr const char* templateProfile = "KAPOBBS.INI";
