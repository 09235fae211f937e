// The shared instance of a stateless engine object: made and initialised on first use, kept for the run.
#pragma once

template <class T> T* sharedInstance()
{
    static T* shared = [] {
        auto* made = new T();
        made->init();
        return made;
    }();
    return shared;
}
