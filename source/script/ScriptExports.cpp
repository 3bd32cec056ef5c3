#include "api/Records.h"
#include "common/Files.h"
#include "script/CsvReader.h"
#include "script/Script.h"

using namespace ZCommon;
using namespace ZolvyObjects;
using namespace ZolvyRunner;

namespace {

/// Every step is taken whatever became of those before it; the first error is the one that is thrown.
bool runToTheEnd(ZRScript& script)
{
    bool succeeded = false;
    const int32_t errors[] = {errorOf([&] { succeeded = script.run(); }), errorOf([&] { script.handBack(); }),
                              errorOf([&] { script.close(); })};
    for (const int32_t error : errors) {
        if (error != ERR_NONE)
            throw ZException(error);
    }
    return succeeded;
}

} // namespace

int ZOUtility_runScript(const char* script, ZOPackageMap* inputs, ZOPackageMap* outputs, ZOProgressCallback progress,
                        void* userData, ZOString* log)
{
    if (!log || log->error != ERR_NONE)
        return false;
    return reportingTo(log->error, [&] {
        ZolvyAccess::ZAProgressReporter reporter(progress, userData);
        ScriptLog lines;
        ZRScript runner(viewOf(script), {contentOf(inputs), contentOf(outputs)}, reporter, lines);
        const bool succeeded = runToTheEnd(runner);
        assignTo(log, lines.getText());
        return succeeded;
    });
}

void ZOUtility_getCSVFileColumnNames(const char* path, ZOStringVector* names)
{
    guardedRecord(names, [&](Strings& strings) {
        strings.clear();
        if (!path || !fileExists(path))
            return;
        const size_t columns = CsvReader(readFile(path)).scanColumns();
        for (size_t number = 1; number <= columns; ++number)
            strings.push_back("Column " + std::to_string(number));
    });
}
