#pragma once

#include <functional>
#include <vector>

// One vertex of a polygon caught in OpenGL feedback mode, mapped back from
// window coordinates to the eye coordinates it was drawn at.
struct FeedbackVertex {
    double x = 0.0;
    double y = 0.0;
    double z = 0.0;
    float color[4] = {0.0f, 0.0f, 0.0f, 0.0f};
    float s = 0.0f;
    float t = 0.0f;
};

using FeedbackPolygon = std::vector<FeedbackVertex>;

// Runs draw in feedback mode under an orthographic projection covering the
// cube from -extent to extent (with the caller's modelview) and returns the
// polygons it drew, after clipping to that cube, back faces included.
std::vector<FeedbackPolygon> capturePolygons(const std::function<void()>& draw, double extent);

// OpenGL feedback may hand a quad back as two triangles: joins each pair of
// polygons into one with their distinct corners, when the count is even.
std::vector<FeedbackPolygon> joinQuads(const std::vector<FeedbackPolygon>& triangles);

// Smallest and largest value of one coordinate over every vertex.
struct Range {
    double min = 0.0;
    double max = 0.0;
};
Range rangeOf(const std::vector<FeedbackPolygon>& polygons, double FeedbackVertex::*coordinate);
