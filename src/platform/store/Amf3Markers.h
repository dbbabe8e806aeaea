#pragma once

#include <cstdint>

// Wire constants shared by the AMF3 reader and writer.
namespace rt::amf3 {

inline constexpr uint8_t kUndefined = 0x00;
inline constexpr uint8_t kNull = 0x01;
inline constexpr uint8_t kFalse = 0x02;
inline constexpr uint8_t kTrue = 0x03;
inline constexpr uint8_t kInteger = 0x04;
inline constexpr uint8_t kDouble = 0x05;
inline constexpr uint8_t kString = 0x06;
inline constexpr uint8_t kXmlDoc = 0x07;
inline constexpr uint8_t kDate = 0x08;
inline constexpr uint8_t kArray = 0x09;
inline constexpr uint8_t kObject = 0x0A;
inline constexpr uint8_t kXml = 0x0B;
inline constexpr uint8_t kByteArray = 0x0C;
inline constexpr uint8_t kVectorInt = 0x0D;
inline constexpr uint8_t kVectorUint = 0x0E;
inline constexpr uint8_t kVectorDouble = 0x0F;
inline constexpr uint8_t kVectorObject = 0x10;
inline constexpr uint8_t kDictionary = 0x11;

// The integer marker carries 29-bit signed values.
inline constexpr int32_t kIntMin = -0x10000000;
inline constexpr int32_t kIntMax = 0x0FFFFFFF;
// Lengths, counts and reference indices share a U29 with one flag bit.
inline constexpr uint32_t kMaxInlineLength = 0x0FFFFFFF;

}  // namespace rt::amf3
