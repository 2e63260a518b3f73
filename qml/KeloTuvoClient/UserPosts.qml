import KeloTuvoTypeLib 1.0

// The posts of one user for a page. Set up on its first refresh, with a cache table of that
// user and the page's place in the stack, so that each open page parks its rows apart.
MyTuvoListModel {
    id: posts
    property string userId
    property string userName
    property int place: 0
    property bool ready: false

    function refresh() {
        if (!ready) {
            setUser(userId, userName)
            setPageNum(place)
            createDBTable()
            ready = true
        }
        getMyTuvoFromModel(0)
    }
    // The page left the stack: its parked rows go with it.
    function release() {
        if (ready)
            clearMyTuvoModel()
    }
}
