#include "app/AppState.h"
#include "objects/modules/Modules.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QLibrary>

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

// Beside the executable, in the installed library folder, in the build tree.
QStringList SearchFolders() {
    QStringList folders;
    const QString env = qEnvironmentVariable("VELLORAN_MODULE_PATH");
    if (!env.isEmpty()) folders << env;
    const QString exe = QString::fromStdString(AppState().ExeFolder);
    if (!exe.isEmpty()) folders << exe << exe + "/../lib/velloran";
#ifdef VELLORAN_MODULE_DIR
    folders << QStringLiteral(VELLORAN_MODULE_DIR);
#endif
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
