#pragma once
// Registers the screens the menu hub opens (staff, students, honours, school status, clubs,
// policies, settings, the online ranking) under the names their templates use.
void RegisterMenuComponents();
