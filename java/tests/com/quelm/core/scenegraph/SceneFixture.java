package com.quelm.core.scenegraph;

import com.quelm.NativePeer;
import com.quelm.player.scenegraph.JNINode;
import java.util.ArrayList;
import java.util.List;
import org.junit.jupiter.api.AfterEach;

abstract class SceneFixture {
  static final float[] IDENTITY = SceneProbe.translation(0, 0, 0);

  private final List<NativePeer> peers = new ArrayList<>();
  final SceneGraph graph = own(new SceneGraph());
  final JNINode node = addToRoot(new JNINode());

  /** Closes the peer after the test. */
  final <T extends NativePeer> T own(T peer) {
    peers.add(peer);
    return peer;
  }

  final JNINode addToRoot(JNINode child) {
    graph.addNodeToRoot(child);
    return own(child);
  }

  @AfterEach
  final void closePeers() {
    peers.forEach(NativePeer::close);
  }
}
