// The steps the main window lists on its left, indexed from 0. The step list marks the step an
// installation or uninstallation has reached.
#pragma once

#include <array>
#include <string_view>

#include "sys/cp1252.h"

namespace setup {

inline constexpr auto kStepStart = "START"_cp;
inline constexpr auto kStepWelcome = "1. Begrüßung"_cp;
inline constexpr auto kStepInformation = "2. Information"_cp;
inline constexpr auto kStepLicence = "3. Lizenzbedingungen"_cp;
inline constexpr auto kStepDirectory = "4. Installationsverzeichnis"_cp;
inline constexpr auto kStepCopy = "5. Dateien kopieren"_cp;
inline constexpr auto kStepShortcuts = "6. Shortcuts"_cp;
inline constexpr auto kStepGoal = "ZIEL"_cp;
inline constexpr auto kStepSafetyQuestion = "1. Sicherheitsabfrage"_cp;
inline constexpr auto kStepDeleteFiles = "2. Programmdateien löschen"_cp;
inline constexpr auto kStepAskData = "3. Abfrage Daten löschen"_cp;

inline constexpr std::array<std::string_view, 8> kInstallerSteps = {
    kStepStart.view(),     kStepWelcome.view(), kStepInformation.view(), kStepLicence.view(),
    kStepDirectory.view(), kStepCopy.view(),    kStepShortcuts.view(),   kStepGoal.view()};

inline constexpr std::array<std::string_view, 5> kUninstallerSteps = {
    kStepStart.view(), kStepSafetyQuestion.view(), kStepDeleteFiles.view(), kStepAskData.view(),
    kStepGoal.view()};

}  // namespace setup
