#pragma once

// Where the template libraries lie and what they list: each root holds "Objects/<group>/<file>"
// and "Forms/<file>"; every regular file there is a template, its name its caption.

#include <string>
#include <vector>

namespace vl {

inline constexpr char kInstalledTemplatesFolder[] = "share/velloran/templates";

// The roots in the order their templates are listed: the user's own
// ($XDG_DATA_HOME/velloran/templates, else ~/.local/share/...), the folder beside the program
// ("Templates", as a build tree or an unpacked copy has it), then the installed data folder.
// The user's root comes first even when it does not exist yet: authoring creates it.
std::vector<std::string> TemplateRoots(const std::string& exeFolder, const char* xdgDataHome,
                                       const char* home);

struct TTemplateItem {
    std::string Caption; // the file name
    std::string Path;
};

// The groups of object templates over all roots, each name once, sorted.
std::vector<std::string> ObjectTemplateGroups(const std::vector<std::string>& roots);
// A group's templates, or the form templates with an empty group and forms set; a name found
// in an earlier root hides the same name in later ones. Sorted by caption; links are not
// followed, so a link planted in a folder lists nothing.
std::vector<TTemplateItem> ListTemplates(const std::vector<std::string>& roots, bool forms,
                                         const std::string& group = {});

// The folder authoring writes new templates into: below the first root.
std::string AuthoringFolder(const std::vector<std::string>& roots, bool forms,
                            const std::string& group = {});

} // namespace vl
