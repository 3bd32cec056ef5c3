#include "script/Script.h"

#include "api/Guard.h"
#include "platform/FileSystem.h"

namespace ZolvyRunner {
namespace {

using namespace ZolvyAccess;
using ZolvyObjects::handleOf;
using ZolvyObjects::PackageMap;
using ZolvyXML::XmlNavigator;

ZAPackage* findIn(const PackageMap* map, const std::string& name)
{
    return map && map->contains(name) ? static_cast<ZAPackage*>(map->at(name).owner) : nullptr;
}

void refreshHandles(PackageMap* map)
{
    if (!map)
        return;
    std::erase_if(*map, [](const auto& entry) { return !entry.second.owner; });
    for (auto& [name, handle] : *map)
        handle = handleOf(*static_cast<ZAPackage*>(handle.owner));
}

std::string withoutExtension(const std::string& path)
{
    const size_t dot = path.rfind('.');
    return dot >= ZPlatform::folderOf(path).size() ? path.substr(0, dot) : path;
}

} // namespace

ZRScript::ZRScript(std::string_view text, MemoryPackages memory, ZCommon::ZProgressReporter& progress, ScriptLog& log)
    : memory_(memory), progress_(progress), log_(log)
{
    document_.parse(std::string(text));
    // A script's own elements go by their whole name: a prefixed one is someone else's.
    for (XmlNavigator element(document_); element.toNextElementWithName("file", false);)
        bindings_.emplace_back(element);
}

bool ZRScript::run()
{
    try {
        for (const Binding& binding : bindings_)
            bind(binding);
        setProgressTotal();
        for (XmlNavigator element(document_); element.toNextElementWithName("action", false);)
            runAction(element);
        return true;
    } catch (const ScriptFailure& failure) {
        log_.error(failure.reason);
    } catch (const ZAException& exception) {
        log_.error(exception.getDescription());
    }
    return false;
}

void ZRScript::bind(const Binding& binding)
{
    const std::string& ref = binding.ref;
    if (binding.inMemory && binding.type == Binding::Type::Output)
        memoryOutputs_[ref] = &binding;
    else
        memoryOutputs_.erase(ref);

    if (binding.inMemory) {
        log_.info("(init) ", ref, " = from memory");
        if (binding.type != Binding::Type::Other)
            packages_.borrow(ref, findIn(binding.type == Binding::Type::Input ? memory_.inputs : memory_.outputs, ref));
        return;
    }
    log_.info("(init) ", ref, " = ", *binding.path);
    if (binding.type == Binding::Type::Input)
        packages_.own(ref, ZAPackage::readFromFile(*binding.path));
    else
        packages_.borrow(ref, nullptr);
}

void ZRScript::setProgressTotal()
{
    XmlNavigator actions(document_);
    if (actions.toChild(0) && actions.toChildWithName("script", true, false) &&
        actions.toChildWithName("actions", true, false))
        progress_.setTotal(static_cast<int32_t>(actions.getNumberOfChilds()) - 1);
}

void ZRScript::handBack()
{
    refreshHandles(memory_.inputs);
    refreshHandles(memory_.outputs);
    if (!memory_.outputs)
        return;
    for (const auto& [ref, binding] : memoryOutputs_) {
        handBack(ref);
        for (int64_t k = 0; !binding->savesList() && packages_.find(numbered(ref, k)); ++k)
            handBack(numbered(ref, k));
    }
}

void ZRScript::handBack(const std::string& ref)
{
    if (packages_.owns(ref)) {
        memory_.outputs->insert_or_assign(ref, handleOf(*packages_.find(ref)));
        packages_.disown(ref);
    }
}

// Whatever the log says, packages are freed only with the script: a later binding may still have to save one.
void ZRScript::close()
{
    for (const Binding& binding : bindings_) {
        if (binding.type != Binding::Type::Output) {
            if (!binding.inMemory)
                log_.info("(close) freeing package ", binding.ref);
        } else if (binding.savesList()) {
            saveList(binding.ref, *binding.path);
        } else if (!binding.inMemory) {
            save(binding.ref, *binding.path);
        }
    }
}

void ZRScript::save(const std::string& ref, const std::string& path)
{
    ZAPackage* const package = packages_.find(ref);
    if (!package) {
        log_.error(describeMissing(ref));
        return;
    }
    log_.info("(close) save package ", ref, " to ", path);
    package->saveToFile(path);
    log_.info("(close) freeing package ", ref);
}

void ZRScript::saveList(const std::string& ref, const std::string& path)
{
    const std::string base = withoutExtension(path);
    for (int64_t k = 0; packages_.find(numbered(ref, k)); ++k)
        save(numbered(ref, k), base + '_' + std::to_string(k) + ".xps");
}

} // namespace ZolvyRunner
