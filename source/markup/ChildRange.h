/*
 * Picks the children of one name out of all of a parent's children and hands each out as a view
 * made on demand. A walk starts on the first match and each increment skips to the next one, until
 * the underlying iterator equals the end sentinel. Each call to begin starts over from the stored
 * parent.
 */
#pragma once

#include "xml/XmlNavigator.h"

#include <iterator>
#include <optional>

namespace ZolvyAccess {

/// An element's children of one name as views, for a range-for. Its body may edit or remove the child at hand.
template <class View>
class ChildRange {
public:
    class Iterator {
    public:
        Iterator(const ZolvyXML::XmlNavigator& parent, ZolvyXML::ElementNameId name) : child_(parent), name_(name)
        {
            skipOthers();
        }

        View operator*() const { return View(*child_); }
        Iterator& operator++()
        {
            ++child_;
            skipOthers();
            return *this;
        }
        bool operator==(std::default_sentinel_t end) const { return child_ == end; }

    private:
        void skipOthers()
        {
            // The end test must come first, as the name is read through the iterator.
            while (child_ != std::default_sentinel && (*child_).getNameId() != name_)
                ++child_;
        }

        ZolvyXML::XmlNavigator::ChildIterator child_;
        ZolvyXML::ElementNameId name_;
    };

    ChildRange(const ZolvyXML::XmlNavigator& parent, ZolvyXML::ElementNameId name) : parent_(parent), name_(name) {}

    Iterator begin() const { return {parent_, name_}; }
    std::default_sentinel_t end() const { return {}; }

    std::optional<View> first() const
    {
        const Iterator found = begin();
        return found == end() ? std::nullopt : std::optional(*found);
    }

private:
    ZolvyXML::XmlNavigator parent_;
    ZolvyXML::ElementNameId name_;
};

} // namespace ZolvyAccess
