/*
 * Allocates three game times on construction and deletes them in the destructor, which for the
 * shared instance runs at normal exit, since it is a function-local static.
 */
#include "levels/TimeContainer.h"

#include "levels/TTimeDefinition.h"

TimeContainer* TimeContainer::singleton()
{
    static TimeContainer container;
    return &container;
}

TimeContainer::TimeContainer()
{
    mDefinitions.push_back(new TTimeDefinition{240, "4 MINUTES"});
    mDefinitions.push_back(new TTimeDefinition{360, "6 MINUTES"});
    mDefinitions.push_back(new TTimeDefinition{480, "8 MINUTES"});
}

TimeContainer::~TimeContainer()
{
    for (TTimeDefinition* definition : mDefinitions)
        delete definition;
}
