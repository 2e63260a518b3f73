/*
 * Holds a fixed table of eight cities, each with province, codes, a position and three districts
 * and streets. The table is looked up by index or by closeness to a position.
 */
#include "places.h"

namespace {

const Place places[] = {
    {"北京市", "北京", "11", "1", 39.9042, 116.4074,
     {"东城区", "海淀区", "朝阳区"}, {"长安街", "中关村大街", "建国路"}},
    {"上海市", "上海", "31", "4", 31.2304, 121.4737,
     {"黄浦区", "徐汇区", "浦东新区"}, {"南京东路", "衡山路", "世纪大道"}},
    {"广州市", "广东", "44", "1", 23.1291, 113.2644,
     {"越秀区", "天河区", "海珠区"}, {"北京路", "天河路", "江南大道"}},
    {"深圳市", "广东", "44", "3", 22.5431, 114.0579,
     {"福田区", "南山区", "罗湖区"}, {"深南大道", "科技园路", "东门路"}},
    {"杭州市", "浙江", "33", "1", 30.2741, 120.1551,
     {"西湖区", "上城区", "滨江区"}, {"北山路", "延安路", "江南大道"}},
    {"成都市", "四川", "51", "1", 30.5728, 104.0668,
     {"锦江区", "武侯区", "青羊区"}, {"春熙路", "武侯祠大街", "宽窄巷子"}},
    {"西安市", "陕西", "61", "1", 34.3416, 108.9398,
     {"碑林区", "雁塔区", "莲湖区"}, {"南大街", "雁塔路", "北院门"}},
    {"武汉市", "湖北", "42", "1", 30.5928, 114.3055,
     {"武昌区", "江汉区", "洪山区"}, {"中华路", "江汉路", "珞喻路"}},
};

} // namespace

namespace Places {

int count()
{
    // The count comes from the array itself, so adding a row needs no other change.
    return int(sizeof(places) / sizeof(places[0]));
}

const Place &at(int index)
{
    // The index wraps: 9 gives the second place.
    return places[index % count()];
}

const Place &nearest(double latitude, double longitude)
{
    // Starting from the first place, a result exists even when no distance compares below 1e300,
    // such as for NaN input.
    const Place *best = &places[0];
    double bestDistance = 1e300;
    for (const Place &place : places) {
        const double dLat = place.latitude - latitude;
        const double dLong = place.longitude - longitude;
        // The squared difference in degrees is used without a square root, since only the ordering
        // matters. On a tie the earlier place stays.
        const double distance = dLat * dLat + dLong * dLong;
        if (distance < bestDistance) {
            bestDistance = distance;
            best = &place;
        }
    }
    return *best;
}

} // namespace Places
