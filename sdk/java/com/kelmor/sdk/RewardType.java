package com.kelmor.sdk;

/** The SDK's prize kinds. */
public enum RewardType { Cash, Coin, Life, Piece, Card, Null }
