#pragma once

#include <string>

namespace engine {
class GEDictionary;
}

// The game code's door to the analytics service (AnalyticsKit). The
// application key is the setting "analytics_key". Main thread only.

// Starts the session with the application key; the service's reports on
// pause are turned off. Called once at launch.
void analyticsStartSession();
void analyticsLogEvent(std::string name);
// The parameters are texts (GEString values) under text keys.
void analyticsLogEventWithParameters(std::string name, engine::GEDictionary* parameters);
void analyticsLogPageView();
