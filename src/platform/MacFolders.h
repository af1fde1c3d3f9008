// The program's folders: the executable, the data folder, and the user's folders (XDG conventions).
// Every path is a POSIX path in UTF-8 without a trailing slash; every status is 0 on success.
#pragma once

#include <string>

#include "platform/MacTypes.h"

namespace MacFolders
{
// An id of the volume holding the program (its device number), 0 when unknown.
long GetApplicationVRefNum();
// An id of the folder holding the program (its inode), 0 when unknown.
long GetApplicationFolderID();
// The program's own reference.
OSStatus GetApplicationRef(FSRef& ref);
// An id of the executable's folder, 0 when unknown.
long GetExecutableFolderID();
// An id of the data folder; 0 when there is none (searched again on every call until found).
long GetDataFolderID();
// The data folder's path into path (at most size bytes); -50 when it does not fit, -43 when missing.
OSStatus GetDataFolderPath(char* path, int size);
// The data folder, "/" (unless item starts with a slash or backslash), item (backslashes as "/").
OSStatus GetDataFolderItemPath(const char* item, char* path, int size);
// That item path as a reference; -43 when the item does not exist.
OSStatus GetDataFolderItemRef(const char* item, FSRef& ref);
// The folder holding the program (the executable's folder).
OSStatus GetApplicationFolderRef(FSRef& ref);
// Its path.
OSStatus GetApplicationFolderPath(char* path, int size);
// An item under it.
OSStatus GetApplicationFolderItemPath(const char* item, char* path, int size);
// An item under it as a reference.
OSStatus GetApplicationFolderItemRef(const char* item, FSRef& ref);
// The product folder under the user's data folder (created), else the Documents one. A product
// folder that exists but cannot be written is still given (its files can be read).
OSStatus GetApplicationSupportFolderPath(char* path, int size);
// The product folder under $XDG_STATE_HOME (default ~/.local/state), created when missing; -43 when
// it cannot be made or written.
OSStatus GetStateFolderPath(char* path, int size);
// The product folder under the user's Documents folder (created).
OSStatus GetSavedGamesFolderPath(char* path, int size);
// An item under it.
OSStatus GetSavedGamesFolderItemPath(const char* item, char* path, int size);
// The user's Documents folder (created).
OSStatus GetDocumentsFolderPath(char* path, int size);
// An item under it.
OSStatus GetDocumentsFolderItemPath(const char* item, char* path, int size);
// The user's Desktop folder.
OSStatus GetDesktopFolderPath(char* path, int size);
// An item under it.
OSStatus GetDesktopFolderItemPath(const char* item, char* path, int size);
// The preferences file: $XDG_CONFIG_HOME/<product-name>/preferences (not created); "" when none.
std::string GetPreferencesFilePath();
// The installed program's tree beside its bin folder (<prefix>/share/quandrix, holding the data
// folder and the string tables), resolved; "" when the program is not installed that way.
std::string GetInstalledTreePath();
// Forgets every cached folder (tests).
void ResetForTests();
} // namespace MacFolders
