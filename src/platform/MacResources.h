// The program's string tables: product facts ("Game") and the localised messages (default table).
#pragma once

#include <string>
#include <string_view>

#include "platform/MacTypes.h"

namespace MacResources
{
// A value of the "Game" table into a C string (UTF-8); true when found and it fitted.
bool GetGameString(std::string_view key, char* buffer, short size);
// The same as a length-prefixed string (at most 255 bytes).
bool GetGameString(std::string_view key, Str255 out);
// A value of the default table into a C string (UTF-8); true when found and it fitted.
bool GetLocalizedString(std::string_view key, char* buffer, long size);
// The same as a length-prefixed string.
bool GetLocalizedString(std::string_view key, Str255 out);
// The same as UTF-16 (at most sizeInBytes / 2 - 1 units, then a 0 unit); true when the key exists.
bool GetLocalizedString(std::string_view key, unsigned short* buffer, long sizeInBytes);
// The value of a "Game" key, or the key itself when missing.
std::string GetGameStringCopy(std::string_view key);
// The value of a default-table key, or the key itself when missing.
std::string GetLocalizedStringCopy(std::string_view key);

// "product-family": the window title.
const char* GetProductFamily();
// "product-name": the user folders' name and the alerts' argument.
const char* GetProductName();
// "short-name".
const char* GetShortProductName();
// "data-folder-name": the data folder's name.
const char* GetDataFolderName();
// "what-language".
const char* GetLanguage();
// "language-code" as a number, read once: 1 French, 2 German, else English.
int GetLanguageCode();
// "no-quicktime".
const char* GetNoQuickTimeError();
// "quit-confirm".
const char* GetQuitConfirmPrompt();
// "needs-newer-os" with the product name.
const char* GetNeedsNewerOSError();
// "no-data-folder" with the product name, the data-folder name and the short name.
const char* GetMissingDataFolderError();
// "needs-32bit" with the product name.
const char* GetNeeds32BitError();
// "run-from-drive" with the product name.
const char* GetCantRunFromDiscError();
// "multiple-instance" with the product name.
const char* GetMultipleInstanceError();

// The folder the tables are read from: <program tree>/Resources (found from the executable).
std::string GetResourcesFolder();
// Reads the tables from another folder and forgets every cached answer (tests).
void SetResourcesFolder(const std::string& folder, const std::string& language = "");
} // namespace MacResources
