#include "app/Paths.h"
#include "app/RunMode.h"
#include "objects/modules/ModuleFolders.h"
#include "objects/modules/Modules.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QLibrary>
#include <cstdlib>
#include <map>
#include <string>

namespace vl {

namespace {

struct TModule {
    std::unique_ptr<QLibrary> Library;
    void* Instance = nullptr;
    bool Tried = false;
};

std::map<std::string, TModule>& Modules() {
    static std::map<std::string, TModule> modules;
    return modules;
}

std::string Canonical(const std::string& path) {
    if (path.empty()) return {};
    char* resolved = realpath(path.c_str(), nullptr);
    if (!resolved) return {};
    std::string out = resolved;
    std::free(resolved);
    return out;
}

QStringList SearchFolders() {
#ifdef VELLORAN_MODULE_DIR
    const std::string buildRoot = Canonical(VELLORAN_MODULE_DIR);
#else
    const std::string buildRoot;
#endif
    const std::string exeFolder = Canonical(FolderOf(ExecutablePath(nullptr)));
    QStringList folders;
    for (const std::string& folder : ModuleSearchFolders(
             qEnvironmentVariable("VELLORAN_MODULE_PATH").toStdString(), exeFolder, buildRoot))
        folders << QString::fromStdString(folder);
    return folders;
}

template <class T> T* Load(const char* name, const char* entry) {
    TModule& module = Modules()[name];
    if (module.Tried) return static_cast<T*>(module.Instance);
    module.Tried = true;
    for (const QString& folder : SearchFolders()) {
        const QString path = folder + "/velloran-" + name + ".so";
        if (!QFileInfo::exists(path)) continue;
        auto library = std::make_unique<QLibrary>(path);
        library->setLoadHints(QLibrary::ResolveAllSymbolsHint);
        if (!library->load()) continue;
        auto create = reinterpret_cast<T* (*)()>(library->resolve(entry));
        if (!create) continue;
        module.Instance = create();
        module.Library = std::move(library);
        break;
    }
    return static_cast<T*>(module.Instance);
}

} // namespace

IMultimediaModule* MultimediaModule() {
    return Load<IMultimediaModule>("multimedia", "VelloranMultimediaModule");
}

IPdfModule* PdfModule() { return Load<IPdfModule>("pdf", "VelloranPdfModule"); }

IWebModule* WebModule() { return Load<IWebModule>("web", "VelloranWebModule"); }

bool ModuleLoaded(const char* name) {
    auto it = Modules().find(name);
    return it != Modules().end() && it->second.Instance;
}

} // namespace vl
