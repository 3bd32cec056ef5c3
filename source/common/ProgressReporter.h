#pragma once

#include <zolvy/types.h>

#include <string>

namespace ZCommon {

/// Carries a long operation's progress to whoever started it. This base tells nobody.
class ZProgressReporter {
public:
    virtual ~ZProgressReporter() = default;

    void setTotal(int32_t total) { total_ = total; }
    /// Reports, also when the value stays the same.
    void setProgress(int32_t current)
    {
        current_ = current;
        report();
    }
    void stepProgress() { setProgress(current_ + 1); }

    int32_t getTotal() const { return total_; }
    int32_t getProgress() const { return current_; }

    /// A text for whoever shows the progress, as an operation's closing report. Setting it reports nothing.
    void setCaption(std::string caption) { caption_ = std::move(caption); }
    const std::string& caption() const { return caption_; }

private:
    virtual void report() {}

    int32_t total_ = 100;
    int32_t current_ = 0;
    std::string caption_;
};

} // namespace ZCommon

namespace ZolvyAccess {

/// Reports to a host's callback, which may be null.
class ZAProgressReporter final : public ZCommon::ZProgressReporter {
public:
    ZAProgressReporter(ZOProgressCallback callback, void* userData) : callback_(callback), userData_(userData) {}

private:
    void report() override
    {
        if (callback_)
            callback_(userData_, getProgress(), getTotal());
    }

    ZOProgressCallback callback_;
    void* userData_;
};

} // namespace ZolvyAccess
