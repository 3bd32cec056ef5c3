#pragma once

#include "api/Records.h"
#include "common/ProgressReporter.h"
#include "script/NamedPackages.h"
#include "script/ScriptLog.h"
#include "script/ScriptMarkup.h"

#include <vector>

namespace ZolvyRunner {

/// One run of a script (docs/scripts.md): `run`, then, whatever came of that, `handBack` and `close`.
class ZRScript {
public:
    /// The caller's packages; a null map counts as empty.
    struct MemoryPackages {
        ZolvyObjects::PackageMap* inputs;
        ZolvyObjects::PackageMap* outputs;
    };

    /// Throws when the text is not XML.
    ZRScript(std::string_view text, MemoryPackages memory, ZCommon::ZProgressReporter& progress, ScriptLog& log);

    /// Binds the references and runs the actions. A failure of an action or of the package layer is logged and gives
    /// false; any other is thrown.
    bool run();
    /// Leaves in the caller's maps a fresh handle of each package, also of those created under a memory output.
    void handBack();
    /// Saves the outputs, up to the first that fails.
    void close();

private:
    void bind(const Binding& binding);
    void setProgressTotal();
    void runAction(const ZolvyXML::XmlNavigator& element);

    void actionPackageCreate(const ActionArguments& action);
    void actionDocumentAdd(const ActionArguments& action);
    void actionDocumentReplaceText(const ActionArguments& action);
    void actionDocumentSplitPages(const ActionArguments& action);
    void actionPageAdd(const ActionArguments& action);
    void actionPackageSplitDocuments(const ActionArguments& action);
    void actionDocumentGenerator(const ActionArguments& action);

    ZolvyAccess::ZAPackage& requirePackage(const std::string& ref) const;
    ZolvyAccess::ZAPackage& findOrCreatePackage(const std::string& ref, bool withDocument);

    void handBack(const std::string& ref);
    void save(const std::string& ref, const std::string& path);
    void saveList(const std::string& ref, const std::string& path);

    ZolvyXML::XmlDocument document_;
    MemoryPackages memory_;
    ZCommon::ZProgressReporter& progress_;
    ScriptLog& log_;
    std::vector<Binding> bindings_;
    /// The references whose latest binding is a memory output.
    std::map<std::string, const Binding*> memoryOutputs_;
    NamedPackages packages_;
};

} // namespace ZolvyRunner
