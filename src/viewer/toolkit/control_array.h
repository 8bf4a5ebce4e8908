// Controls of one kind under one name, each reached by its index.
#pragma once

#include <cstdint>
#include <vector>

namespace toolkit {

template <class Control>
class ControlArray {
public:
    // Elements may be added in any order of index; indexes left out stay empty.
    void add(std::int16_t index, Control* control)
    {
        if (index >= std::int16_t(elements_.size()))
            elements_.resize(std::size_t(index) + 1, nullptr);
        elements_[std::size_t(index)] = control;
    }

    // An index outside the array stops the program (std::out_of_range)
    // rather than reaching past it.
    Control& operator[](std::int16_t index) const { return *elements_.at(std::size_t(index)); }

    int count() const { return int(elements_.size()); }

private:
    std::vector<Control*> elements_;
};

}  // namespace toolkit
