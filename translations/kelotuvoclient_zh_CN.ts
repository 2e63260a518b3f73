<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="zh_CN">
<context>
    <name>AccountsPage</name>
    <message>
        <source>Accounts</source>
        <translation>账号</translation>
    </message>
    <message>
        <source>Retry</source>
        <translation>重试</translation>
    </message>
    <message>
        <source>In use</source>
        <translation>使用中</translation>
    </message>
    <message>
        <source>Tap to switch</source>
        <translation>点按切换</translation>
    </message>
    <message>
        <source>Remove</source>
        <translation>移除</translation>
    </message>
    <message>
        <source>Add account</source>
        <translation>添加账号</translation>
    </message>
    <message>
        <source>Log out</source>
        <translation>退出登录</translation>
    </message>
    <message>
        <source>Remove account</source>
        <translation>移除账号</translation>
    </message>
    <message>
        <source>Remove %1 from this device? You can add it again with its password.</source>
        <translation>要从本机移除 %1 吗？之后可以用密码重新添加。</translation>
    </message>
    <message>
        <source>Back</source>
        <translation>返回</translation>
    </message>
    <message>
        <source>%1, in use</source>
        <translation>%1，使用中</translation>
    </message>
    <message>
        <source>%1, switch to it</source>
        <translation>%1，切换到此账号</translation>
    </message>
    <message>
        <source>Remove %1</source>
        <translation>移除 %1</translation>
    </message>
</context>
<context>
    <name>CommentDelegate</name>
    <message>
        <source>On: %1</source>
        <translation>原文：%1</translation>
    </message>
    <message>
        <source>Reply</source>
        <translation>回复</translation>
    </message>
    <message>
        <source>Comment by %1, %2: %3. On: %4</source>
        <translation>%1 的评论，%2：%3。原文：%4</translation>
    </message>
    <message>
        <source>Comment by %1, %2: %3</source>
        <translation>%1 的评论，%2：%3</translation>
    </message>
</context>
<context>
    <name>CommentsToMePage</name>
    <message>
        <source>Comments</source>
        <translation>评论</translation>
    </message>
    <message>
        <source>No comments to you yet.</source>
        <translation>还没有人评论你。</translation>
    </message>
</context>
<context>
    <name>ComposePage</name>
    <message>
        <source>Your draft was restored.</source>
        <translation>已恢复你的草稿。</translation>
    </message>
    <message>
        <source>Your post was sent.</source>
        <translation>微博已发送。</translation>
    </message>
    <message>
        <source>Your comment was sent.</source>
        <translation>评论已发送。</translation>
    </message>
    <message>
        <source>You have already posted this text.</source>
        <translation>你已经发过相同的内容了。</translation>
    </message>
    <message>
        <source>The answer was lost on the way, but your post was made.</source>
        <translation>未收到服务器的回应，但你的微博已发出。</translation>
    </message>
    <message>
        <source>The answer was lost on the way, but your comment was made.</source>
        <translation>未收到服务器的回应，但你的评论已发出。</translation>
    </message>
    <message>
        <source>The answer was lost and your post is not on the service. Your text is kept: send it again.</source>
        <translation>未收到服务器的回应，服务器上也没有你的微博。内容已保留，请重新发送。</translation>
    </message>
    <message>
        <source>The answer was lost and your comment is not on the service. Your text is kept: send it again.</source>
        <translation>未收到服务器的回应，服务器上也没有你的评论。内容已保留，请重新发送。</translation>
    </message>
    <message>
        <source>The answer was lost, and looking for what you sent failed: %1 Check before you send it again.</source>
        <translation>未收到服务器的回应，查找已发送的内容也失败了：%1 重新发送前请先确认。</translation>
    </message>
    <message>
        <source>A place needs a latitude (-90 to 90) and a longitude (-180 to 180).</source>
        <translation>位置需要纬度（-90 到 90）和经度（-180 到 180）。</translation>
    </message>
    <message>
        <source>No position is available on this device. Type the coordinates instead.</source>
        <translation>本机无法获取位置，请手动输入坐标。</translation>
    </message>
    <message>
        <source>No place was found at that position.</source>
        <translation>该位置没有找到地点。</translation>
    </message>
    <message>
        <source>The place lookup did not answer in time and was given up. Try again.</source>
        <translation>地点查询超时，已放弃，请重试。</translation>
    </message>
    <message>
        <source>Keep what you wrote?</source>
        <translation>保留已写的内容？</translation>
    </message>
    <message>
        <source>Keep it as a draft to finish later, or throw it away.</source>
        <translation>可以存为草稿稍后再写，也可以丢弃。</translation>
    </message>
    <message>
        <source>Keep draft</source>
        <translation>存为草稿</translation>
    </message>
    <message>
        <source>Discard</source>
        <translation>丢弃</translation>
    </message>
    <message>
        <source>Repost</source>
        <translation>转发</translation>
    </message>
    <message>
        <source>Comment</source>
        <translation>评论</translation>
    </message>
    <message>
        <source>Reply</source>
        <translation>回复</translation>
    </message>
    <message>
        <source>New post</source>
        <translation>发微博</translation>
    </message>
    <message>
        <source>Send again</source>
        <translation>重新发送</translation>
    </message>
    <message>
        <source>Send</source>
        <translation>发送</translation>
    </message>
    <message>
        <source>Say something about it (optional)</source>
        <translation>说点什么吧（可不填）</translation>
    </message>
    <message>
        <source>What is happening?</source>
        <translation>有什么新鲜事？</translation>
    </message>
    <message>
        <source>Write your answer</source>
        <translation>写下你的回复</translation>
    </message>
    <message>
        <source>Also comment</source>
        <translation>同时评论</translation>
    </message>
    <message>
        <source>Also repost</source>
        <translation>同时转发</translation>
    </message>
    <message>
        <source>Place attached</source>
        <translation>已添加位置</translation>
    </message>
    <message>
        <source>Sending…</source>
        <translation>正在发送…</translation>
    </message>
    <message>
        <source>The answer was lost on the way. Looking for your post on the service…</source>
        <translation>未收到服务器的回应，正在服务器上查找你的微博…</translation>
    </message>
    <message>
        <source>The answer was lost on the way. Looking for your comment on the service…</source>
        <translation>未收到服务器的回应，正在服务器上查找你的评论…</translation>
    </message>
    <message>
        <source>Finding your position…</source>
        <translation>正在定位…</translation>
    </message>
    <message>
        <source>Looking up the place…</source>
        <translation>正在查找地点…</translation>
    </message>
    <message>
        <source>Picture</source>
        <translation>图片</translation>
    </message>
    <message>
        <source>Place</source>
        <translation>位置</translation>
    </message>
    <message>
        <source>Latitude</source>
        <translation>纬度</translation>
    </message>
    <message>
        <source>Longitude</source>
        <translation>经度</translation>
    </message>
    <message>
        <source>Use my location</source>
        <translation>使用我的位置</translation>
    </message>
    <message>
        <source>Attach this place</source>
        <translation>添加此位置</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>关闭</translation>
    </message>
    <message>
        <source>What you say about the post</source>
        <translation>你对这条微博的评论</translation>
    </message>
    <message>
        <source>Text of the post</source>
        <translation>微博内容</translation>
    </message>
    <message>
        <source>Your answer</source>
        <translation>你的回复</translation>
    </message>
    <message>
        <source>Remove the picture</source>
        <translation>移除图片</translation>
    </message>
    <message>
        <source>Remove the place</source>
        <translation>移除位置</translation>
    </message>
    <message>
        <source>Insert an emotion</source>
        <translation>插入表情</translation>
    </message>
    <message>
        <source>Insert a topic</source>
        <translation>插入话题</translation>
    </message>
    <message>
        <source>Mention someone</source>
        <translation>@某人</translation>
    </message>
</context>
<context>
    <name>DesktopNotifier</name>
    <message>
        <source>Open</source>
        <translation>打开</translation>
    </message>
</context>
<context>
    <name>DetailPage</name>
    <message>
        <source>Post</source>
        <translation>微博正文</translation>
    </message>
    <message>
        <source>⇄ %1   ✎ %2</source>
        <translation>⇄ %1   ✎ %2</translation>
    </message>
    <message>
        <source>from %1</source>
        <translation>来自 %1</translation>
    </message>
    <message>
        <source>Repost</source>
        <translation>转发</translation>
    </message>
    <message>
        <source>Comment</source>
        <translation>评论</translation>
    </message>
    <message>
        <source>Delete</source>
        <translation>删除</translation>
    </message>
    <message>
        <source>Comments</source>
        <translation>评论</translation>
    </message>
    <message>
        <source>No comments yet.</source>
        <translation>还没有评论。</translation>
    </message>
    <message>
        <source>Picture, open it full size</source>
        <translation>图片，打开查看大图</translation>
    </message>
    <message>
        <source>Picture of the reposted post, open it full size</source>
        <translation>原微博的图片，打开查看大图</translation>
    </message>
    <message>
        <source>Reposts: %1</source>
        <translation>转发：%1</translation>
    </message>
    <message>
        <source>Comments: %1</source>
        <translation>评论：%1</translation>
    </message>
</context>
<context>
    <name>EditProfilePage</name>
    <message>
        <source>Edit profile</source>
        <translation>编辑资料</translation>
    </message>
    <message>
        <source>Screen name</source>
        <translation>昵称</translation>
    </message>
    <message>
        <source>Gender</source>
        <translation>性别</translation>
    </message>
    <message>
        <source>Male</source>
        <translation>男</translation>
    </message>
    <message>
        <source>Female</source>
        <translation>女</translation>
    </message>
    <message>
        <source>Save</source>
        <translation>保存</translation>
    </message>
    <message>
        <source>Your profile was saved.</source>
        <translation>资料已保存。</translation>
    </message>
</context>
<context>
    <name>FavoritesPage</name>
    <message>
        <source>Favourites</source>
        <translation>收藏</translation>
    </message>
    <message>
        <source>No favourites yet.</source>
        <translation>还没有收藏。</translation>
    </message>
</context>
<context>
    <name>HomePage</name>
    <message>
        <source>Home</source>
        <translation>首页</translation>
    </message>
    <message>
        <source>No posts yet. Pull down to look again.</source>
        <translation>还没有微博，下拉再看看。</translation>
    </message>
</context>
<context>
    <name>KeloTuvoModelSendMicroBlog</name>
    <message>
        <source>Open File</source>
        <translation>打开文件</translation>
    </message>
    <message>
        <source>Images (*.png *.gif *.jpg)</source>
        <translation>图片 (*.png *.gif *.jpg)</translation>
    </message>
</context>
<context>
    <name>KeloTuvoNewMsgNotification</name>
    <message numerus="yes">
        <source>%n new mention(s)</source>
        <translation>
            <numerusform>%n 条新@</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n new comment(s)</source>
        <translation>
            <numerusform>%n 条新评论</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n new message(s)</source>
        <translation>
            <numerusform>%n 条新私信</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n new follower(s)</source>
        <translation>
            <numerusform>%n 位新粉丝</numerusform>
        </translation>
    </message>
    <message>
        <source>, </source>
        <comment>between the kinds of new items</comment>
        <translation>，</translation>
    </message>
</context>
<context>
    <name>LinkedText</name>
    <message>
        <source>Copy text</source>
        <translation>复制文字</translation>
    </message>
    <message>
        <source>Copy link</source>
        <translation>复制链接</translation>
    </message>
</context>
<context>
    <name>ListPage</name>
    <message>
        <source>Nothing here yet.</source>
        <translation>这里还没有内容。</translation>
    </message>
    <message>
        <source>Pull down for newer posts</source>
        <translation>下拉查看更新的微博</translation>
    </message>
    <message>
        <source>Retry</source>
        <translation>重试</translation>
    </message>
</context>
<context>
    <name>LoginPage</name>
    <message>
        <source>Retry</source>
        <translation>重试</translation>
    </message>
    <message>
        <source>Add an account to this device</source>
        <translation>在本机添加账号</translation>
    </message>
    <message>
        <source>Sign in to read your timeline</source>
        <translation>登录查看你的微博</translation>
    </message>
    <message>
        <source>User name</source>
        <translation>用户名</translation>
    </message>
    <message>
        <source>Password</source>
        <translation>密码</translation>
    </message>
    <message>
        <source>Log in</source>
        <translation>登录</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>取消</translation>
    </message>
    <message>
        <source>Accounts on this device</source>
        <translation>本机上的账号</translation>
    </message>
    <message>
        <source>%1  (last used)</source>
        <translation>%1（上次使用）</translation>
    </message>
</context>
<context>
    <name>MainPage</name>
    <message>
        <source>Home</source>
        <translation>首页</translation>
    </message>
    <message>
        <source>new</source>
        <translation>新</translation>
    </message>
    <message>
        <source>Mentions</source>
        <translation>@我的</translation>
    </message>
    <message>
        <source>Comments</source>
        <translation>评论</translation>
    </message>
    <message>
        <source>Messages</source>
        <translation>私信</translation>
    </message>
    <message>
        <source>Me</source>
        <translation>我</translation>
    </message>
    <message>
        <source>Public timeline</source>
        <translation>随便看看</translation>
    </message>
    <message>
        <source>Favourites</source>
        <translation>收藏</translation>
    </message>
    <message>
        <source>My posts</source>
        <translation>我的微博</translation>
    </message>
    <message>
        <source>Accounts</source>
        <translation>账号</translation>
    </message>
    <message>
        <source>More lists</source>
        <translation>更多列表</translation>
    </message>
</context>
<context>
    <name>MentionsPage</name>
    <message>
        <source>Mentions</source>
        <translation>@我的</translation>
    </message>
    <message>
        <source>Nobody has mentioned you yet.</source>
        <translation>还没有人@你。</translation>
    </message>
</context>
<context>
    <name>Messages</name>
    <message>
        <source>The service sent an answer that could not be read.</source>
        <translation>服务器返回的内容无法读取。</translation>
    </message>
    <message>
        <source>The picture is larger than 5 MB or cannot be read.</source>
        <translation>图片超过 5 MB 或无法读取。</translation>
    </message>
    <message>
        <source>The login worked, but this device could not keep the account. Check that its account store can be written.</source>
        <translation>登录成功，但本机无法保存该账号。请检查账号存储是否可写。</translation>
    </message>
    <message>
        <source>The service refused the connection.</source>
        <translation>服务器拒绝了连接。</translation>
    </message>
    <message>
        <source>The service closed the connection before it answered.</source>
        <translation>服务器在回应前关闭了连接。</translation>
    </message>
    <message>
        <source>The service could not be found. Check the network.</source>
        <translation>找不到服务器，请检查网络。</translation>
    </message>
    <message>
        <source>The service did not answer in time.</source>
        <translation>服务器响应超时。</translation>
    </message>
    <message>
        <source>The request was cancelled.</source>
        <translation>请求已取消。</translation>
    </message>
    <message>
        <source>A secure connection could not be made.</source>
        <translation>无法建立安全连接。</translation>
    </message>
    <message>
        <source>The network is not available at the moment.</source>
        <translation>网络暂时不可用。</translation>
    </message>
    <message>
        <source>The network failed.</source>
        <translation>网络出错。</translation>
    </message>
    <message>
        <source>The proxy refused the connection.</source>
        <translation>代理服务器拒绝了连接。</translation>
    </message>
    <message>
        <source>The proxy closed the connection.</source>
        <translation>代理服务器关闭了连接。</translation>
    </message>
    <message>
        <source>The proxy could not be found.</source>
        <translation>找不到代理服务器。</translation>
    </message>
    <message>
        <source>The proxy did not answer in time.</source>
        <translation>代理服务器响应超时。</translation>
    </message>
    <message>
        <source>The proxy asks for a login.</source>
        <translation>代理服务器需要登录。</translation>
    </message>
    <message>
        <source>The proxy failed.</source>
        <translation>代理服务器出错。</translation>
    </message>
    <message>
        <source>The service does not allow this.</source>
        <translation>服务器不允许此操作。</translation>
    </message>
    <message>
        <source>The service does not know this request.</source>
        <translation>服务器无法识别此请求。</translation>
    </message>
    <message>
        <source>The user name or password was not accepted. Please log in again.</source>
        <translation>用户名或密码未通过验证，请重新登录。</translation>
    </message>
    <message>
        <source>The request has to be sent again.</source>
        <translation>请求需要重新发送。</translation>
    </message>
    <message>
        <source>The service sent an answer too large to read.</source>
        <translation>服务器返回的内容过大，无法读取。</translation>
    </message>
    <message>
        <source>The service could not give what was asked for.</source>
        <translation>服务器无法提供所请求的内容。</translation>
    </message>
    <message>
        <source>The network does not know this kind of request.</source>
        <translation>网络不支持此类请求。</translation>
    </message>
    <message>
        <source>The network cannot carry out this request.</source>
        <translation>网络无法执行此请求。</translation>
    </message>
    <message>
        <source>The exchange with the service failed.</source>
        <translation>与服务器通信失败。</translation>
    </message>
    <message>
        <source>Nothing new.</source>
        <translation>没有新内容。</translation>
    </message>
    <message>
        <source>The service did not accept the request.</source>
        <translation>服务器未接受此请求。</translation>
    </message>
    <message>
        <source>The service no longer accepts this login. Please log in again.</source>
        <translation>登录已失效，请重新登录。</translation>
    </message>
    <message>
        <source>The service refused the request.</source>
        <translation>服务器拒绝了此请求。</translation>
    </message>
    <message>
        <source>Not found.</source>
        <translation>未找到。</translation>
    </message>
    <message>
        <source>The service is not working at the moment. Please try again later.</source>
        <translation>服务器暂时无法使用，请稍后再试。</translation>
    </message>
    <message>
        <source>The service is busy. Please try again later.</source>
        <translation>服务器繁忙，请稍后再试。</translation>
    </message>
    <message>
        <source>The text is too long.</source>
        <translation>内容太长了。</translation>
    </message>
    <message>
        <source>You have already posted this text.</source>
        <translation>你已经发过相同的内容了。</translation>
    </message>
    <message>
        <source>The text is empty.</source>
        <translation>内容为空。</translation>
    </message>
    <message>
        <source>That comment is no longer there.</source>
        <translation>该评论已不存在。</translation>
    </message>
    <message>
        <source>That post is no longer there.</source>
        <translation>该微博已不存在。</translation>
    </message>
    <message>
        <source>Only your own posts can be deleted.</source>
        <translation>只能删除自己的微博。</translation>
    </message>
    <message>
        <source>The picture is not a PNG, JPEG or GIF picture.</source>
        <translation>图片不是 PNG、JPEG 或 GIF 格式。</translation>
    </message>
    <message>
        <source>This message does not exist any more.</source>
        <translation>该私信已不存在。</translation>
    </message>
    <message>
        <source>This screen name is taken.</source>
        <translation>该昵称已被占用。</translation>
    </message>
    <message>
        <source>There is no such user.</source>
        <translation>该用户不存在。</translation>
    </message>
    <message>
        <source>You already follow this user.</source>
        <translation>你已经关注了该用户。</translation>
    </message>
    <message>
        <source>You do not follow this user.</source>
        <translation>你没有关注该用户。</translation>
    </message>
    <message>
        <source>You cannot follow yourself.</source>
        <translation>不能关注自己。</translation>
    </message>
    <message>
        <source>There is nothing more to show.</source>
        <translation>没有更多内容了。</translation>
    </message>
    <message>
        <source>The service did not accept this user name or password.</source>
        <translation>用户名或密码错误。</translation>
    </message>
    <message>
        <source>Something went wrong.</source>
        <translation>出错了。</translation>
    </message>
    <message>
        <source>%1 (%2)</source>
        <translation>%1（%2）</translation>
    </message>
</context>
<context>
    <name>MessagesPage</name>
    <message>
        <source>Messages</source>
        <translation>私信</translation>
    </message>
    <message>
        <source>Pull down for newer messages</source>
        <translation>下拉查看更新的私信</translation>
    </message>
    <message>
        <source>No messages yet.</source>
        <translation>还没有私信。</translation>
    </message>
    <message>
        <source>Deleting…</source>
        <translation>正在删除…</translation>
    </message>
    <message>
        <source>The message was not deleted: %1</source>
        <translation>私信没有删除：%1</translation>
    </message>
    <message>
        <source>Answer %1</source>
        <translation>回复 %1</translation>
    </message>
    <message>
        <source>Open profile</source>
        <translation>查看资料</translation>
    </message>
    <message>
        <source>Delete</source>
        <translation>删除</translation>
    </message>
    <message>
        <source>Delete this message?</source>
        <translation>删除这条私信？</translation>
    </message>
    <message>
        <source>Keep</source>
        <translation>保留</translation>
    </message>
    <message>
        <source>Write a message</source>
        <translation>写私信</translation>
    </message>
    <message>
        <source>Message from %1, %2: %3</source>
        <translation>来自 %1 的私信，%2：%3</translation>
    </message>
</context>
<context>
    <name>NewsTabButton</name>
    <message numerus="yes">
        <source>%1, %n new</source>
        <translation>
            <numerusform>%1，%n 条新消息</numerusform>
        </translation>
    </message>
    <message>
        <source>%1, %2</source>
        <translation>%1，%2</translation>
    </message>
</context>
<context>
    <name>PageHeader</name>
    <message>
        <source>Updated %1</source>
        <translation>更新于 %1</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>取消</translation>
    </message>
    <message>
        <source>Refresh</source>
        <translation>刷新</translation>
    </message>
    <message>
        <source>Back</source>
        <translation>返回</translation>
    </message>
</context>
<context>
    <name>PeopleListPage</name>
    <message>
        <source>Followers of %1</source>
        <translation>%1 的粉丝</translation>
    </message>
    <message>
        <source>%1 follows</source>
        <translation>%1 的关注</translation>
    </message>
    <message>
        <source>Pull down for the people above</source>
        <translation>下拉查看前面的人</translation>
    </message>
    <message>
        <source>Nobody follows %1 yet.</source>
        <translation>%1 还没有粉丝。</translation>
    </message>
    <message>
        <source>%1 follows nobody yet.</source>
        <translation>%1 还没有关注任何人。</translation>
    </message>
    <message>
        <source>%1, verified: %2</source>
        <translation>%1，已认证：%2</translation>
    </message>
    <message>
        <source>%1: %2</source>
        <translation>%1：%2</translation>
    </message>
</context>
<context>
    <name>PersonDelegate</name>
    <message>
        <source>%1, verified: %2</source>
        <translation>%1，已认证：%2</translation>
    </message>
    <message>
        <source>%1, verified</source>
        <translation>%1，已认证</translation>
    </message>
    <message>
        <source>%1: %2</source>
        <translation>%1：%2</translation>
    </message>
</context>
<context>
    <name>PickerList</name>
    <message>
        <source>Type a topic</source>
        <translation>输入话题</translation>
    </message>
    <message>
        <source>Type a name</source>
        <translation>输入名字</translation>
    </message>
    <message>
        <source>As typed</source>
        <translation>输入的内容</translation>
    </message>
    <message>
        <source>Topics you use appear here. Type one to add it.</source>
        <translation>你用过的话题会显示在这里。输入一个即可添加。</translation>
    </message>
    <message>
        <source>People you mention appear here. Type a name to mention someone.</source>
        <translation>你@过的人会显示在这里。输入名字即可@某人。</translation>
    </message>
    <message>
        <source>Topic to insert</source>
        <translation>要插入的话题</translation>
    </message>
    <message>
        <source>Name to mention</source>
        <translation>要@的名字</translation>
    </message>
    <message>
        <source>Topic %1</source>
        <translation>话题 %1</translation>
    </message>
    <message>
        <source>%1, verified</source>
        <translation>%1，已认证</translation>
    </message>
</context>
<context>
    <name>PictureViewer</name>
    <message>
        <source>The picture could not be loaded.</source>
        <translation>图片无法加载。</translation>
    </message>
    <message>
        <source>Retry</source>
        <translation>重试</translation>
    </message>
    <message>
        <source>The picture; double-tap to zoom</source>
        <translation>图片，双击缩放</translation>
    </message>
    <message>
        <source>Back</source>
        <translation>返回</translation>
    </message>
</context>
<context>
    <name>PositionFinder</name>
    <message>
        <source>The position did not come in time.</source>
        <translation>定位超时。</translation>
    </message>
    <message>
        <source>Access to the position was denied.</source>
        <translation>没有获取位置的权限。</translation>
    </message>
    <message>
        <source>The positioning service is not running.</source>
        <translation>定位服务没有运行。</translation>
    </message>
    <message>
        <source>The positioning service failed.</source>
        <translation>定位服务出错。</translation>
    </message>
    <message>
        <source>The device gave no valid position.</source>
        <translation>设备没有给出有效位置。</translation>
    </message>
</context>
<context>
    <name>PostActions</name>
    <message>
        <source>Repost</source>
        <translation>转发</translation>
    </message>
    <message>
        <source>Comment</source>
        <translation>评论</translation>
    </message>
    <message>
        <source>Delete</source>
        <translation>删除</translation>
    </message>
    <message>
        <source>Delete this post?</source>
        <translation>删除这条微博？</translation>
    </message>
    <message>
        <source>Deleting…</source>
        <translation>正在删除…</translation>
    </message>
    <message>
        <source>Keep</source>
        <translation>保留</translation>
    </message>
</context>
<context>
    <name>PostDelegate</name>
    <message>
        <source>from %1</source>
        <translation>来自 %1</translation>
    </message>
    <message>
        <source>Profile of %1</source>
        <translation>%1 的资料</translation>
    </message>
    <message>
        <source>Actions for this post</source>
        <translation>微博操作</translation>
    </message>
    <message>
        <source>Post by %1, %2: %3. Reposts: %4, comments: %5. Reposting: %6</source>
        <translation>%1 的微博，%2：%3。转发 %4，评论 %5。转发自：%6</translation>
    </message>
    <message>
        <source>Post by %1, %2: %3. Reposts: %4, comments: %5</source>
        <translation>%1 的微博，%2：%3。转发 %4，评论 %5</translation>
    </message>
</context>
<context>
    <name>PostListPage</name>
    <message>
        <source>Write a post</source>
        <translation>发微博</translation>
    </message>
</context>
<context>
    <name>PostPicture</name>
    <message>
        <source>⚠
No picture</source>
        <translation>⚠
无图片</translation>
    </message>
    <message>
        <source>Picture, open it full size</source>
        <translation>图片，打开查看大图</translation>
    </message>
</context>
<context>
    <name>ProfilePage</name>
    <message>
        <source>Me</source>
        <translation>我</translation>
    </message>
    <message>
        <source>No posts yet.</source>
        <translation>还没有微博。</translation>
    </message>
    <message>
        <source>Retry</source>
        <translation>重试</translation>
    </message>
    <message>
        <source>Male</source>
        <translation>男</translation>
    </message>
    <message>
        <source>Female</source>
        <translation>女</translation>
    </message>
    <message>
        <source>Checking whether you follow each other…</source>
        <translation>正在查看你们的关注关系…</translation>
    </message>
    <message>
        <source>Whether you follow each other is not known right now.</source>
        <translation>暂时无法得知你们的关注关系。</translation>
    </message>
    <message>
        <source>You follow each other.</source>
        <translation>互相关注</translation>
    </message>
    <message>
        <source>Follows you.</source>
        <translation>关注了你</translation>
    </message>
    <message>
        <source>You follow this user.</source>
        <translation>已关注</translation>
    </message>
    <message>
        <source>Following</source>
        <translation>关注</translation>
    </message>
    <message>
        <source>Followers</source>
        <translation>粉丝</translation>
    </message>
    <message>
        <source>Posts</source>
        <translation>微博</translation>
    </message>
    <message>
        <source>Favourites</source>
        <translation>收藏</translation>
    </message>
    <message>
        <source>Unfollow</source>
        <translation>取消关注</translation>
    </message>
    <message>
        <source>Follow</source>
        <translation>关注</translation>
    </message>
    <message>
        <source>Message</source>
        <translation>发私信</translation>
    </message>
    <message>
        <source>Edit profile</source>
        <translation>编辑资料</translation>
    </message>
    <message>
        <source>Accounts</source>
        <translation>账号</translation>
    </message>
    <message>
        <source>Settings</source>
        <translation>设置</translation>
    </message>
    <message>
        <source>%1: %2</source>
        <translation>%1：%2</translation>
    </message>
</context>
<context>
    <name>PublicPage</name>
    <message>
        <source>Public</source>
        <translation>随便看看</translation>
    </message>
    <message>
        <source>Nobody has posted anything yet.</source>
        <translation>还没有人发微博。</translation>
    </message>
</context>
<context>
    <name>SearchButton</name>
    <message>
        <source>Search</source>
        <translation>搜索</translation>
    </message>
</context>
<context>
    <name>SearchPage</name>
    <message>
        <source>Search</source>
        <translation>搜索</translation>
    </message>
    <message>
        <source>Name or words</source>
        <translation>名字或关键词</translation>
    </message>
    <message>
        <source>People</source>
        <translation>用户</translation>
    </message>
    <message>
        <source>Posts</source>
        <translation>微博</translation>
    </message>
    <message>
        <source>Topics</source>
        <translation>话题</translation>
    </message>
    <message>
        <source>Pull down for the people above</source>
        <translation>下拉查看前面的人</translation>
    </message>
    <message>
        <source>No one found for “%1”.</source>
        <translation>没有找到“%1”相关的用户。</translation>
    </message>
    <message>
        <source>Search for people by name.</source>
        <translation>按名字搜索用户。</translation>
    </message>
    <message>
        <source>No posts found for “%1”.</source>
        <translation>没有找到“%1”相关的微博。</translation>
    </message>
    <message>
        <source>Search for posts by their words.</source>
        <translation>按关键词搜索微博。</translation>
    </message>
    <message>
        <source>Hot topics</source>
        <translation>热门话题</translation>
    </message>
    <message>
        <source>No hot topics at the moment.</source>
        <translation>暂时没有热门话题。</translation>
    </message>
    <message>
        <source>Topics you follow</source>
        <translation>我关注的话题</translation>
    </message>
    <message>
        <source>Pull down for the topics above</source>
        <translation>下拉查看前面的话题</translation>
    </message>
    <message>
        <source>You follow no topics yet.</source>
        <translation>你还没有关注任何话题。</translation>
    </message>
    <message numerus="yes">
        <source>%n followers</source>
        <translation>
            <numerusform>%n 位粉丝</numerusform>
        </translation>
    </message>
    <message>
        <source>Search for</source>
        <translation>搜索内容</translation>
    </message>
</context>
<context>
    <name>SettingsPage</name>
    <message>
        <source>Settings</source>
        <translation>设置</translation>
    </message>
    <message>
        <source>Reading</source>
        <translation>阅读</translation>
    </message>
    <message>
        <source>Show pictures in lists</source>
        <translation>列表中显示图片</translation>
    </message>
    <message>
        <source>Hide pictures to save data</source>
        <translation>隐藏图片以节省流量</translation>
    </message>
    <message>
        <source>Text size</source>
        <translation>字体大小</translation>
    </message>
    <message>
        <source>Normal</source>
        <translation>标准</translation>
    </message>
    <message>
        <source>Large</source>
        <translation>大</translation>
    </message>
    <message>
        <source>Larger</source>
        <translation>特大</translation>
    </message>
    <message>
        <source>Notifications</source>
        <translation>通知</translation>
    </message>
    <message>
        <source>Play a sound when something new arrives</source>
        <translation>有新消息时播放提示音</translation>
    </message>
    <message>
        <source>Desktop notifications</source>
        <translation>桌面通知</translation>
    </message>
</context>
<context>
    <name>TimeText</name>
    <message>
        <source>now</source>
        <translation>刚刚</translation>
    </message>
    <message numerus="yes">
        <source>%n min</source>
        <translation>
            <numerusform>%n分钟前</numerusform>
        </translation>
    </message>
    <message>
        <source>yesterday %1</source>
        <translation>昨天 %1</translation>
    </message>
    <message numerus="yes">
        <source>%n h</source>
        <translation>
            <numerusform>%n小时前</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>TopicDelegate</name>
    <message>
        <source>Topic %1</source>
        <translation>话题 %1</translation>
    </message>
</context>
<context>
    <name>TopicPage</name>
    <message>
        <source>No posts on this topic yet.</source>
        <translation>这个话题下还没有微博。</translation>
    </message>
</context>
<context>
    <name>UserPostsPage</name>
    <message>
        <source>Posts</source>
        <translation>我的微博</translation>
    </message>
    <message>
        <source>No posts yet.</source>
        <translation>还没有微博。</translation>
    </message>
</context>
<context>
    <name>WriteMessageDialog</name>
    <message>
        <source>New message</source>
        <translation>新私信</translation>
    </message>
    <message>
        <source>To (screen name)</source>
        <translation>收件人（昵称）</translation>
    </message>
    <message>
        <source>Your message</source>
        <translation>私信内容</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>取消</translation>
    </message>
    <message>
        <source>Send</source>
        <translation>发送</translation>
    </message>
</context>
</TS>
