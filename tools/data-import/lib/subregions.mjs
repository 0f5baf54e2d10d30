// The 39 subregion codes (region digit, subregion digit) that have a station file.
export const REGION_COUNT = 5;
export const SUBREGIONS = [
  11, 12, 13, 14, 15, 16, 17,
  21, 22, 23, 24, 25, 26, 27, 28, 29,
  31, 32, 33, 34, 35,
  41, 42, 43, 44, 45, 46, 47, 48, 49,
  51, 52, 53, 54, 55, 56, 57, 58, 59,
];
